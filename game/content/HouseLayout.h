// A house as authored in content/houses/<name>.json: the board with its holes, the rooms that
// stand on it from the start (the hall among them), and what the end sequence and the
// surroundings need (roof, trees, closing camera, colours).
#pragma once

#include <glm/vec3.hpp>

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "game/content/CameraPlacement.h"
#include "game/content/Geometry.h"
#include "game/content/Placement.h"

namespace house {

// A room of the house itself. It cannot be picked up; when `connected` it is (like the hall)
// connected from the start and its doors are the ones the first tray rooms meet.
struct HouseRoom {
    std::string room;  // room template name
    Placement placement;
    bool connected = false;
};

struct RoofData {
    engine::Color colour{0.70f, 0.33f, 0.24f, 1};
    float height = 2.0f;  // world height at which the roof comes to rest
};

struct EnvironmentData {
    engine::Color ground{0.55f, 0.75f, 0.45f, 1};   // the lawn around the house
    engine::Color sky{0.80f, 0.91f, 0.98f, 1};      // the background the camera clears to
    engine::Color foliage{0.37f, 0.62f, 0.31f, 1};  // tree crowns
    engine::Color trunk{0.48f, 0.32f, 0.20f, 1};    // tree trunks
};

struct HouseLayout {
    std::string name;    // the file name without ".json"
    std::string source;  // the file it was read from, for messages; empty when made in code
    int width = 0;
    int height = 0;
    std::vector<bool> cells;  // row-major, index y * width + x; false is a hole
    std::vector<HouseRoom> rooms;
    RoofData roof;
    std::vector<glm::vec3> trees;  // world positions on the ground (y = 0)
    CameraPlacement closingCamera;
    EnvironmentData environment;

    bool HasCell(CellPos cell) const {
        return cell.x >= 0 && cell.y >= 0 && cell.x < width && cell.y < height && cells[CellIndex(cell, width)];
    }
};

}  // namespace house
