// Rotation limits.
#include "framework/core/QuaternionExtentions.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/trigonometric.hpp>

namespace orvo {
namespace {

// The half-angle form of one axis. At w = 0 (half a turn) the ratio is infinite and atan gives a
// quarter turn, doubled to ±180; a zero component there is no turn about that axis at all.
float ClampAxis(float component, float w, float low, float high) {
    float degrees;
    if (w == 0)
        degrees = component == 0 ? 0.0f : std::copysign(180.0f, component);
    else
        degrees = 2.0f * glm::degrees(std::atan(component / w));
    degrees = std::clamp(degrees, low, high);
    return std::tan(0.5f * glm::radians(degrees));
}

}  // namespace

glm::quat QuaternionExtentions::ClampRotation(glm::quat q, glm::vec3 boundsMin, glm::vec3 boundsMax) {
    if (boundsMin.x > boundsMax.x || boundsMin.y > boundsMax.y || boundsMin.z > boundsMax.z)
        throw std::invalid_argument(fmt::format("ClampRotation: the bounds ({}, {}, {})…({}, {}, {}) are reversed",
                                                boundsMin.x, boundsMin.y, boundsMin.z, boundsMax.x, boundsMax.y,
                                                boundsMax.z));
    return glm::quat(1.0f, ClampAxis(q.x, q.w, boundsMin.x, boundsMax.x), ClampAxis(q.y, q.w, boundsMin.y, boundsMax.y),
                     ClampAxis(q.z, q.w, boundsMin.z, boundsMax.z));
}

}  // namespace orvo
