// Debug lines for rays and arcs.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "framework/core/OrvoGizmos.h"
#include "support/WorldTest.h"

namespace {

using orvo::GizmoLine;
using orvo::OrvoGizmos;

// Collects whatever reaches the sink, in drawing order, so tests can check the order of lines as
// well as their number.
class OrvoGizmosTest : public testing_support::WorldTest {
protected:
    void Capture() {
        // The sink keeps a pointer to this fixture, so it must not be called once the test object
        // is gone.
        OrvoGizmos::SetSink([this](const GizmoLine& line) { lines.push_back(line); });
    }
    std::vector<GizmoLine> lines;
};

// For points that come out of sine and cosine. Points passed through unchanged are compared
// exactly instead.
void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST_F(OrvoGizmosTest, WithoutASinkNothingIsDrawn) {
    OrvoGizmos::DrawRay({0, 0, 0}, {1, 0, 0});
    OrvoGizmos::DrawWireArc({0, 0, 0}, {1, 0, 0}, 90, 1);
    EXPECT_TRUE(lines.empty());
    // A sink is set first, so the empty list afterwards shows that the new process dropped it.
    Capture();
    NewProcess();  // a new context has no sink
    OrvoGizmos::DrawRay({0, 0, 0}, {1, 0, 0});
    EXPECT_TRUE(lines.empty());
}

TEST_F(OrvoGizmosTest, RayIsOneLineToOriginPlusDirection) {
    Capture();
    OrvoGizmos::DrawRay({1, 2, 3}, {0, 0, 5}, engine::colors::Black);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].from, glm::vec3(1, 2, 3));
    EXPECT_EQ(lines[0].to, glm::vec3(1, 2, 8));
    EXPECT_EQ(lines[0].color, engine::colors::Black);
}

TEST_F(OrvoGizmosTest, WireArcOutlinesTheSector) {
    Capture();
    const glm::vec3 centre{1, 0, 1};
    // A quarter arc of radius 2 around +z, in 4 steps: from 45° to 135°.
    OrvoGizmos::DrawWireArc(centre, {0, 0, 1}, 90, 2, 4);
    ASSERT_EQ(lines.size(), 6u);
    // At 45° a point at radius 2 lies 2 / √2, about 1.414, along both x and z.
    const float r = 2 / std::sqrt(2.0f);
    EXPECT_EQ(lines.front().from, centre);
    ExpectNear(lines.front().to, centre + glm::vec3(r, 0, r));
    ExpectNear(lines[2].to, centre + glm::vec3(0, 0, 2));  // the middle of the arc, along direction
    ExpectNear(lines[4].to, centre + glm::vec3(-r, 0, r));
    EXPECT_EQ(lines.back().to, centre);
    // Each line starts exactly where the one before ended, so the outline has no gaps.
    for (size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i].from, lines[i - 1].to);
    EXPECT_THROW(OrvoGizmos::DrawWireArc(centre, {0, 0, 1}, 90, 2, 0), std::invalid_argument);
}

TEST(OrvoGizmos, GetAnglesFromDirReadsTheXZHeading) {
    // The height of 5 plays no part. Angles run from +x towards +z.
    EXPECT_FLOAT_EQ(OrvoGizmos::GetAnglesFromDir({1, 5, 0}), 0);
    EXPECT_FLOAT_EQ(OrvoGizmos::GetAnglesFromDir({0, 0, 3}), 90);
    EXPECT_FLOAT_EQ(OrvoGizmos::GetAnglesFromDir({-1, 0, 0}), 180);
    // Headings towards -z are negative: this one is -45, not 315.
    EXPECT_FLOAT_EQ(OrvoGizmos::GetAnglesFromDir({1, 0, -1}), -45);
}

}  // namespace
