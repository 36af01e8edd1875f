// A rectangle of a picture to draw, with the point it is placed and turned by, in pixels of the
// picture from its bottom-left corner.
#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "engine/core/Application.h"
#include "engine/render/Texture2D.h"

namespace engine {

struct Sprite {
    std::shared_ptr<Texture2D> texture;
    Rect rect;
    glm::vec2 pivot{0, 0};

    static Sprite Create(std::shared_ptr<Texture2D> texture, Rect rect, glm::vec2 pivot) {
        return Sprite{std::move(texture), rect, pivot};
    }
};

}  // namespace engine
