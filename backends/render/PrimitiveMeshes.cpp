// Unit cube, sphere, cylinder, quad and plane.
#include "backends/render/PrimitiveMeshes.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include <glm/geometric.hpp>

namespace engine::render {
namespace {

// Builds the five primitive meshes and hands out one shared copy of each. The shape functions fill
// a MeshData through Add, which stores a vertex, and Triangle, which stores three indices; flat
// rectangles go through Face. Triangle settles the winding from an outward direction its caller
// gives, so the shape functions need not care about the order of their corners. Points that need
// two normals or two texture coordinates are stored as separate vertices in the same place.
constexpr int kSegments = 32;  // around the sphere and cylinder
constexpr int kRings = 16;     // pole to pole on the sphere

// Returns the new vertex's index. Indices are 16 bits wide, so a mesh can hold at most 65536
// vertices; the sphere, the largest here, has 17 * 33 = 561.
uint16_t Add(MeshData& mesh, glm::vec3 position, glm::vec3 normal, glm::vec2 uv) {
    mesh.vertices.push_back({position, normal, uv});
    return static_cast<uint16_t>(mesh.vertices.size() - 1);
}

// Adds a triangle facing along `outward`, whatever order its corners came in.
void Triangle(MeshData& mesh, uint16_t a, uint16_t b, uint16_t c, glm::vec3 outward) {
    const glm::vec3 pa = mesh.vertices[a].position, pb = mesh.vertices[b].position, pc = mesh.vertices[c].position;
    // The stored order has its cross product pointing against outward, which is the side the GL
    // layer keeps. For the quad, the edges (1,0,0) and (1,1,0) give (0,0,1) against a normal of
    // (0,0,-1): the dot product is -1 and nothing is swapped.
    if (glm::dot(glm::cross(pb - pa, pc - pa), outward) > 0) std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// A flat rectangle: centre, the half extents along u and v, and its outward normal.
void Face(MeshData& mesh, glm::vec3 center, glm::vec3 u, glm::vec3 v, glm::vec3 normal) {
    const uint16_t a = Add(mesh, center - u - v, normal, {0, 0});
    const uint16_t b = Add(mesh, center + u - v, normal, {1, 0});
    const uint16_t c = Add(mesh, center + u + v, normal, {1, 1});
    const uint16_t d = Add(mesh, center - u + v, normal, {0, 1});
    Triangle(mesh, a, b, c, normal);
    Triangle(mesh, a, c, d, normal);
}

MeshData Cube() {
    MeshData mesh;
    const float h = 0.5f;
    // u runs so that textures read upright from outside on the four sides.
    Face(mesh, {0, 0, -h}, {h, 0, 0}, {0, h, 0}, {0, 0, -1});
    Face(mesh, {0, 0, h}, {-h, 0, 0}, {0, h, 0}, {0, 0, 1});
    Face(mesh, {h, 0, 0}, {0, 0, h}, {0, h, 0}, {1, 0, 0});
    Face(mesh, {-h, 0, 0}, {0, 0, -h}, {0, h, 0}, {-1, 0, 0});
    Face(mesh, {0, h, 0}, {h, 0, 0}, {0, 0, h}, {0, 1, 0});
    Face(mesh, {0, -h, 0}, {h, 0, 0}, {0, 0, -h}, {0, -1, 0});
    return mesh;
}

MeshData Sphere() {
    MeshData mesh;
    const float pi = std::numbers::pi_v<float>;
    for (int ring = 0; ring <= kRings; ++ring) {
        const float polar = pi * static_cast<float>(ring) / kRings;  // 0 at the top
        // Goes one step past the last segment: column 32 lies where column 0 does but has u = 1
        // instead of 0, so the texture does not run backwards across the seam.
        for (int s = 0; s <= kSegments; ++s) {
            const float azimuth = 2 * pi * static_cast<float>(s) / kSegments;
            const glm::vec3 n{std::sin(polar) * std::cos(azimuth), std::cos(polar),
                              std::sin(polar) * std::sin(azimuth)};
            Add(mesh, n * 0.5f, n, {static_cast<float>(s) / kSegments, 1 - static_cast<float>(ring) / kRings});
        }
    }
    const int row = kSegments + 1;
    for (int ring = 0; ring < kRings; ++ring)
        for (int s = 0; s < kSegments; ++s) {
            const auto a = static_cast<uint16_t>(ring * row + s), b = static_cast<uint16_t>(a + 1);
            const auto c = static_cast<uint16_t>(a + row), d = static_cast<uint16_t>(c + 1);
            // The sphere is centred on the origin, so the sum of the corners points outwards. That
            // holds in the pole rows too, where two of the corners meet.
            const glm::vec3 mid = glm::normalize(mesh.vertices[a].position + mesh.vertices[d].position +
                                                 mesh.vertices[b].position + mesh.vertices[c].position);
            if (ring != 0) Triangle(mesh, a, b, c, mid);  // the pole rows have no area
            if (ring != kRings - 1) Triangle(mesh, b, d, c, mid);
        }
    return mesh;
}

MeshData Cylinder() {
    MeshData mesh;
    const float pi = std::numbers::pi_v<float>;
    for (int s = 0; s <= kSegments; ++s) {
        const float azimuth = 2 * pi * static_cast<float>(s) / kSegments;
        const glm::vec3 n{std::cos(azimuth), 0, std::sin(azimuth)};
        const float u = static_cast<float>(s) / kSegments;
        Add(mesh, n * 0.5f + glm::vec3(0, -0.5f, 0), n, {u, 0});
        Add(mesh, n * 0.5f + glm::vec3(0, 0.5f, 0), n, {u, 1});
    }
    for (int s = 0; s < kSegments; ++s) {
        // Side vertices come in pairs, bottom then top, so segment 3 joins vertices 6 and 7 to the
        // next pair, 8 and 9.
        const auto a = static_cast<uint16_t>(2 * s), b = static_cast<uint16_t>(a + 1);
        const auto c = static_cast<uint16_t>(a + 2), d = static_cast<uint16_t>(a + 3);
        const glm::vec3 mid = glm::normalize(mesh.vertices[a].normal + mesh.vertices[c].normal);
        Triangle(mesh, a, b, c, mid);
        Triangle(mesh, c, b, d, mid);
    }
    for (float y : {-0.5f, 0.5f}) {
        const glm::vec3 n{0, y > 0 ? 1.0f : -1.0f, 0};
        // The caps get vertices of their own because the normals of the side point sideways;
        // sharing them would shade the rim as if it were round.
        const uint16_t center = Add(mesh, {0, y, 0}, n, {0.5f, 0.5f});
        const auto first = static_cast<uint16_t>(mesh.vertices.size());
        for (int s = 0; s <= kSegments; ++s) {
            const float azimuth = 2 * pi * static_cast<float>(s) / kSegments;
            const float x = std::cos(azimuth), z = std::sin(azimuth);
            Add(mesh, {x * 0.5f, y, z * 0.5f}, n, {0.5f + x * 0.5f, 0.5f + z * 0.5f});
        }
        for (int s = 0; s < kSegments; ++s)
            Triangle(mesh, center, static_cast<uint16_t>(first + s), static_cast<uint16_t>(first + s + 1), n);
    }
    return mesh;
}

MeshData Quad() {
    MeshData mesh;
    Face(mesh, {0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
    return mesh;
}

MeshData Plane() {
    MeshData mesh;
    Face(mesh, {0, 0, 0}, {0.5f, 0, 0}, {0, 0, 0.5f}, {0, 1, 0});
    return mesh;
}

}  // namespace

const MeshData& PrimitiveMesh(PrimitiveKind kind) {
    // The index is the numeric value of kind, so this order must follow PrimitiveKind, and
    // PrimitiveKindCount must grow with both.
    static const std::array<MeshData, PrimitiveKindCount> meshes{Cube(), Sphere(), Cylinder(), Quad(), Plane()};
    return meshes[static_cast<size_t>(kind)];
}

}  // namespace engine::render
