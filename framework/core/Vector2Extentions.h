// Two-component vector helpers: lifting into 3D, extremes of the pair, range test.
#pragma once

#include <algorithm>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace orvo {

class Vector2Extentions {
public:
    static glm::vec3 GetVector3AsXY(glm::vec2 v) { return {v.x, v.y, 0}; }
    static glm::vec3 GetVector3AsXZ(glm::vec2 v) { return {v.x, 0, v.y}; }
    static float GetMin(glm::vec2 v) { return std::min(v.x, v.y); }
    static float GetMax(glm::vec2 v) { return std::max(v.x, v.y); }
    // The pair read as a range in either order: min(x, y) ≤ value ≤ max(x, y).
    static bool IsInBetween(glm::vec2 v, float value) { return GetMin(v) <= value && value <= GetMax(v); }
};

}  // namespace orvo
