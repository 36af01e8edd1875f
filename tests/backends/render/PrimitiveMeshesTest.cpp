// The built-in primitives: the sizes MeshRenderer promises, outward unit normals, and every
// triangle wound to face outwards for the engine's left-handed view.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "backends/render/PrimitiveMeshes.h"

using namespace engine;
using namespace engine::render;

// The kinds are reached by casting 0 up to PrimitiveKindCount - 1, so the enum's values have to
// run from zero without gaps for each to be checked.
TEST(PrimitiveMeshes, FillExactlyTheirPrimitiveBounds) {
    for (int k = 0; k < PrimitiveKindCount; ++k) {
        const auto kind = static_cast<PrimitiveKind>(k);
        const MeshData& mesh = PrimitiveMesh(kind);
        // The limits start inside out so that the first vertex replaces both. A mesh without
        // vertices would keep them and fail the comparisons below.
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const MeshVertex& v : mesh.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        const Bounds expected = PrimitiveBounds(kind);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(lo[axis], expected.min()[axis], 1e-5f) << "primitive " << k << " axis " << axis;
            EXPECT_NEAR(hi[axis], expected.max()[axis], 1e-5f) << "primitive " << k << " axis " << axis;
        }
    }
}

TEST(PrimitiveMeshes, TrianglesFaceAlongTheirNormals) {
    for (int k = 0; k < PrimitiveKindCount; ++k) {
        const MeshData& mesh = PrimitiveMesh(static_cast<PrimitiveKind>(k));
        // The loop reads three indices at a time, so a count that is no multiple of 3 would read
        // past the end; an empty list would pass with nothing checked.
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        ASSERT_GT(mesh.indices.size(), 0u);
        for (size_t i = 0; i < mesh.indices.size(); i += 3) {
            const MeshVertex &a = mesh.vertices[mesh.indices[i]], &b = mesh.vertices[mesh.indices[i + 1]],
                             &c = mesh.vertices[mesh.indices[i + 2]];
            const glm::vec3 area = glm::cross(b.position - a.position, c.position - a.position);
            // The cross product has no length when corners coincide or lie on one line, and then
            // its sign against the normal would say nothing.
            ASSERT_GT(glm::length(area), 0) << "a degenerate triangle in primitive " << k;
            // Just the sign of the dot product matters, so the sum of the corner normals need not
            // be scaled back to unit length.
            const glm::vec3 normal = a.normal + b.normal + c.normal;
            // Counter-clockwise on a left-handed screen: the cross product points into the surface.
            EXPECT_LT(glm::dot(area, normal), 0) << "primitive " << k << " triangle " << i / 3;
        }
        for (const MeshVertex& v : mesh.vertices) EXPECT_NEAR(glm::length(v.normal), 1, 1e-5f);
    }
}

TEST(PrimitiveMeshes, QuadFacesMinusZAndPlaneFacesUp) {
    for (const MeshVertex& v : PrimitiveMesh(PrimitiveKind::Quad).vertices) EXPECT_EQ(v.normal, glm::vec3(0, 0, -1));
    for (const MeshVertex& v : PrimitiveMesh(PrimitiveKind::Plane).vertices) EXPECT_EQ(v.normal, glm::vec3(0, 1, 0));
}
