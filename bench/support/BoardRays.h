// The rays the board benchmark casts over the largest shipped board, shared with the test that
// holds our nearest hits there to the plain flat slab scan's, ray by ray.
#pragma once

#include <random>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/Ray.h"
#include "engine/render/Camera.h"
#include "game/content/HouseLayout.h"

namespace bench {

constexpr float kBoardRayLength = 100;

// Picks: from the camera through points of the board. Fits: straight down onto it from just above
// a held room, as the footprint's fit test casts them.
struct BoardRays {
    std::vector<engine::Ray> picks, fits;
};

inline BoardRays MakeBoardRays(const engine::Camera& camera, const house::HouseLayout& board) {
    BoardRays rays;
    std::mt19937 random(5);
    const auto width = static_cast<float>(board.width), height = static_cast<float>(board.height);
    std::uniform_real_distribution<float> x(-0.5f, width - 0.5f), z(-0.5f, height - 0.5f);
    for (int i = 0; i < 64; ++i) {
        const glm::vec3 ground(x(random), 0, z(random));
        rays.picks.push_back(camera.ScreenPointToRay(glm::vec2(camera.WorldToScreenPoint(ground))));
        rays.fits.emplace_back(glm::vec3(x(random), 1.1f, z(random)), glm::vec3(0, -1, 0));
    }
    return rays;
}

}  // namespace bench
