// The geometry of the built-in primitives, exactly as MeshRenderer defines them: unit sizes,
// centred on the origin, with outward normals and texture coordinates.
//
// Winding: the engine's space is left-handed (x right, y up, z forward), so a triangle faces the
// viewer when its corners run counter-clockwise on screen, which in world terms means
// cross(b − a, c − a) points away from its outward normal. The GL layer culls the other side.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/MeshRenderer.h"

namespace engine::render {

struct MeshVertex {
    glm::vec3 position{0};
    glm::vec3 normal{0, 1, 0};
    glm::vec2 uv{0};
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;  // triangles
};

inline constexpr int PrimitiveKindCount = 5;

// Made once and kept; the same data every call.
const MeshData& PrimitiveMesh(PrimitiveKind kind);

}  // namespace engine::render
