// Three-component vector helpers: projections to 2D and one component replaced.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace orvo {

// Builds new vectors from copies of the arguments, so the caller's vector stays unchanged.
class Vector3Extentions {
public:
    static glm::vec2 GetVector2AsXY(glm::vec3 v) { return {v.x, v.y}; }
    // Z lands in the result's y: (1, 2, 3) gives (1, 3), which Vector2Extentions::GetVector3AsXZ
    // lifts back to (1, 0, 3).
    static glm::vec2 GetVector2AsXZ(glm::vec3 v) { return {v.x, v.z}; }
    static glm::vec3 ZeroX(glm::vec3 v) { return {0, v.y, v.z}; }
    static glm::vec3 ZeroY(glm::vec3 v) { return {v.x, 0, v.z}; }
    static glm::vec3 ZeroZ(glm::vec3 v) { return {v.x, v.y, 0}; }
    static glm::vec3 SetX(glm::vec3 v, float x) { return {x, v.y, v.z}; }
    static glm::vec3 SetY(glm::vec3 v, float y) { return {v.x, y, v.z}; }
    static glm::vec3 SetZ(glm::vec3 v, float z) { return {v.x, v.y, z}; }
};

}  // namespace orvo
