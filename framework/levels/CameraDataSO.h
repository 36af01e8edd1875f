// Where the camera stands for one level: world position, world rotation and orthographic size.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace orvo {

struct CameraDataSO {
    float orthoSize = 5;
    glm::vec3 pos{0, 10, 0};
    glm::quat rot{1, 0, 0, 0};
};

}  // namespace orvo
