// Rotation limits per axis.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace orvo {

class QuaternionExtentions {
public:
    // Per axis, the angle 2·atan(component / w) in degrees is clamped to [boundsMin, boundsMax] of
    // that axis and turned back into tan(angle / 2); w becomes 1. The result is not of unit length:
    // normalise it before composing rotations (Transform normalises what it is given). Bounds with
    // a minimum above its maximum are an std::invalid_argument.
    static glm::quat ClampRotation(glm::quat q, glm::vec3 boundsMin, glm::vec3 boundsMax);
};

}  // namespace orvo
