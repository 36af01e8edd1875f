// Where the camera stands for a level, or for a house's closing view.
#pragma once

#include <glm/vec3.hpp>

namespace house {

struct CameraPlacement {
    float orthoSize = 5.0f;    // orthographic half-height in world units
    glm::vec3 pos{0, 10, -6};  // world position
    glm::vec3 rot{60, 0, 0};   // world rotation as Euler degrees (engine::QuatFromEuler order)
};

}  // namespace house
