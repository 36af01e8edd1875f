// The world box behind every collider: the separating-axis test where only an edge-to-edge axis
// separates, sheared and mirrored boxes, and their bounds.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/physics/OrientedBox.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace {

constexpr float kHalfDiagonal = 0.70710678f;

glm::mat4 Pose(glm::vec3 position, glm::quat rotation, glm::vec3 scale = {1, 1, 1}) {
    return glm::translate(glm::mat4(1), position) * glm::mat4_cast(rotation) * glm::scale(glm::mat4(1), scale);
}

TEST(OrientedBox, EdgeToEdgeContactIsFoundInAnyOrientation) {
    // A unit cube turned 45° about z has its top edge along z at height 0.7071; one turned 45°
    // about x has its bottom edge along x. Stacked 1.4142 apart the edges cross and touch at one
    // point; no face normal separates them a little further apart, only the cross of the edges.
    for (glm::vec3 frameEuler : {glm::vec3(0, 0, 0), glm::vec3(17, 31, 53), glm::vec3(-70, 5, 120)}) {
        SCOPED_TRACE(frameEuler.x);
        const glm::quat frame = QuatFromEuler(frameEuler);
        auto box = [&](glm::vec3 position, glm::vec3 euler) {
            return OrientedBox::FromMatrix(Pose(frame * position, frame * QuatFromEuler(euler)), {0, 0, 0}, {1, 1, 1});
        };
        const OrientedBox lower = box({0, 0, 0}, {0, 0, 45});
        EXPECT_TRUE(lower.Overlaps(box({0, 2 * kHalfDiagonal, 0}, {45, 0, 0})));
        EXPECT_FALSE(lower.Overlaps(box({0, 2 * kHalfDiagonal + 0.01f, 0}, {45, 0, 0})));
        EXPECT_TRUE(box({0, 2 * kHalfDiagonal, 0}, {45, 0, 0}).Overlaps(lower));
    }
}

TEST(OrientedBox, ShearedBoxIsTestedAsTheShapeItReallyIs) {
    // A child turned 45° under a parent stretched along x is a rhombus-sided prism, not a box.
    const glm::mat4 parent = glm::scale(glm::mat4(1), glm::vec3(2, 1, 1));
    const glm::mat4 child = Pose({0, 0, 0}, QuatFromEuler({0, 45, 0}));
    const OrientedBox sheared = OrientedBox::FromMatrix(parent * child, {0, 0, 0}, {1, 1, 1});
    // Its corners along x reach 2 × 0.7071; along z 0.7071.
    Bounds b = sheared.bounds();
    EXPECT_NEAR(b.size.x, 4 * kHalfDiagonal, 1e-5f);
    EXPECT_NEAR(b.size.z, 2 * kHalfDiagonal, 1e-5f);
    float distance;
    glm::vec3 normal;
    ASSERT_TRUE(sheared.Raycast({-5, 0, 0}, {1, 0, 0}, 100, distance, normal));
    EXPECT_NEAR(distance, 5 - 2 * kHalfDiagonal, 1e-5f);
    // Halfway up the slanted side the surface is at x = 0.7071 (half the corner's reach).
    ASSERT_TRUE(sheared.Raycast({5, 0, kHalfDiagonal * 0.5f}, {-1, 0, 0}, 100, distance, normal));
    EXPECT_NEAR(distance, 5 - kHalfDiagonal, 1e-5f);
    // The slanted side runs from (1.4142, 0, 0) to (0, 0, 0.7071): its outward normal is (1, 0, 2)/√5.
    const glm::vec3 slantNormal = glm::normalize(glm::vec3(1, 0, 2));
    EXPECT_NEAR(glm::distance(normal, slantNormal), 0, 1e-5f);
    // A small box set out along that normal touches the side, and a little further it does not.
    const glm::vec3 onSide{kHalfDiagonal, 0, kHalfDiagonal * 0.5f};
    const float reach = 0.05f * (slantNormal.x + slantNormal.z);  // its corner towards the side
    auto probe = [&](float gap) {
        return OrientedBox::FromRotation(onSide + slantNormal * (reach + gap), {0.05f, 0.05f, 0.05f}, {1, 0, 0, 0});
    };
    EXPECT_TRUE(sheared.Overlaps(probe(0)));
    EXPECT_FALSE(sheared.Overlaps(probe(0.01f)));
}

TEST(OrientedBox, MirroredScaleKeepsTheSameShape) {
    const OrientedBox plain = OrientedBox::FromMatrix(Pose({1, 2, 3}, QuatFromEuler({0, 30, 0})), {0, 0, 0}, {1, 2, 1});
    const OrientedBox mirrored =
        OrientedBox::FromMatrix(Pose({1, 2, 3}, QuatFromEuler({0, 30, 0}), {-1, 1, 1}), {0, 0, 0}, {1, 2, 1});
    EXPECT_NEAR(glm::distance(plain.bounds().size, mirrored.bounds().size), 0, 1e-5f);
    float d1, d2;
    glm::vec3 n1, n2;
    ASSERT_TRUE(plain.Raycast({1, 10, 3}, {0, -1, 0}, 100, d1, n1));
    ASSERT_TRUE(mirrored.Raycast({1, 10, 3}, {0, -1, 0}, 100, d2, n2));
    EXPECT_NEAR(d1, 7, 1e-5f);
    EXPECT_NEAR(d2, 7, 1e-5f);
    EXPECT_NEAR(glm::distance(n2, glm::vec3(0, 1, 0)), 0, 1e-5f);
}

TEST(OrientedBox, ZeroScaleFlattensWithoutLosingItsFaces) {
    for (glm::vec3 scale : {glm::vec3(1, 0, 1), glm::vec3(0, 0, 1), glm::vec3(0, 0, 0)}) {
        const OrientedBox flat =
            OrientedBox::FromMatrix(Pose({0, 0, 0}, QuatFromEuler({0, 20, 0}), scale), {0, 0, 0}, {1, 1, 1});
        const Bounds b = flat.bounds();
        EXPECT_FLOAT_EQ(b.size.y, 0);
        EXPECT_TRUE(flat.Overlaps(OrientedBox::FromRotation({0, 0.05f, 0}, {0.1f, 0.1f, 0.1f}, {1, 0, 0, 0})));
        EXPECT_FALSE(flat.Overlaps(OrientedBox::FromRotation({0, 0.2f, 0}, {0.1f, 0.1f, 0.1f}, {1, 0, 0, 0})));
    }
}

}  // namespace
