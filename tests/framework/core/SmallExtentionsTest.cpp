// The string, vector, colour and quaternion helpers.
#include <gtest/gtest.h>

#include <stdexcept>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Transform.h"
#include "framework/core/ColorExtentions.h"
#include "framework/core/QuaternionExtentions.h"
#include "framework/core/StringExtentions.h"
#include "framework/core/Vector2Extentions.h"
#include "framework/core/Vector3Extentions.h"

namespace {

using namespace orvo;

// Calls the static helpers with small literal values and compares the results with numbers worked
// out by hand. The string, vector and colour helpers are compared exactly, while the clamped
// quaternions are mostly read back as angles and compared within a tolerance. Nothing is shared
// between the tests, and they need no world.
TEST(StringExtentions, GetLastType) {
    struct Case {
        const char* name;
        const char* last;
    };
    // What follows the last dot is kept: "game.house.RoomManager" has two dots and gives
    // "RoomManager", while a dot at the end leaves an empty string.
    const Case cases[] = {
        {"orvo.SaveSystem", "SaveSystem"},
        {"game.house.RoomManager", "RoomManager"},
        {"Main", "Main"},  // no dot: unchanged
        {"", ""},
        {"trailing.", ""},
        {".Leading", "Leading"},
    };
    for (const Case& c : cases) EXPECT_EQ(StringExtentions::GetLastType(c.name), c.last) << c.name;
}

TEST(Vector2Extentions, LiftsExtremesAndRange) {
    // Here x = 3 lies above y = -2, so GetMin has to return y, and a range check that took x as
    // the lower bound would fail.
    const glm::vec2 v{3, -2};
    EXPECT_EQ(Vector2Extentions::GetVector3AsXY(v), glm::vec3(3, -2, 0));
    EXPECT_EQ(Vector2Extentions::GetVector3AsXZ(v), glm::vec3(3, 0, -2));
    EXPECT_EQ(Vector2Extentions::GetMin(v), -2);
    EXPECT_EQ(Vector2Extentions::GetMax(v), 3);
    // The pair is a range in either order, bounds included.
    for (float inside : {-2.0f, 0.0f, 3.0f}) {
        EXPECT_TRUE(Vector2Extentions::IsInBetween(v, inside)) << inside;
        EXPECT_TRUE(Vector2Extentions::IsInBetween({v.y, v.x}, inside)) << inside;
    }
    for (float outside : {-2.01f, 3.01f}) EXPECT_FALSE(Vector2Extentions::IsInBetween(v, outside)) << outside;
}

TEST(Vector3Extentions, ProjectsAndReplacesComponents) {
    const glm::vec3 v{1, 2, 3};
    EXPECT_EQ(Vector3Extentions::GetVector2AsXY(v), glm::vec2(1, 2));
    EXPECT_EQ(Vector3Extentions::GetVector2AsXZ(v), glm::vec2(1, 3));
    EXPECT_EQ(Vector3Extentions::ZeroX(v), glm::vec3(0, 2, 3));
    EXPECT_EQ(Vector3Extentions::ZeroY(v), glm::vec3(1, 0, 3));
    EXPECT_EQ(Vector3Extentions::ZeroZ(v), glm::vec3(1, 2, 0));
    EXPECT_EQ(Vector3Extentions::SetX(v, 9), glm::vec3(9, 2, 3));
    EXPECT_EQ(Vector3Extentions::SetY(v, 9), glm::vec3(1, 9, 3));
    EXPECT_EQ(Vector3Extentions::SetZ(v, 9), glm::vec3(1, 2, 9));
}

TEST(ColorExtentions, SetAlphaKeepsTheColour) {
    EXPECT_EQ(ColorExtentions::SetAlpha({0.1f, 0.2f, 0.3f, 1}, 0.25f), engine::Color(0.1f, 0.2f, 0.3f, 0.25f));
}

// The angle about each axis that ClampRotation reads off a quaternion.
glm::vec3 HalfAngleDegrees(glm::quat q) {
    // A turn by t about one axis stores sin(t/2) on that axis and cos(t/2) in w, so twice the
    // arctangent of their quotient gives t: for 90 degrees, atan(1) is 45, doubled 90. It needs a
    // nonzero w, as 0/0 would give NaN.
    return 2.0f * glm::degrees(glm::vec3(std::atan(q.x / q.w), std::atan(q.y / q.w), std::atan(q.z / q.w)));
}

TEST(QuaternionExtentions, ClampRotationLimitsEachAxis) {
    const glm::vec3 low{-30, -45, -10};
    const glm::vec3 high{30, 45, 10};
    // A yaw of 90 degrees is held at 45; a pitch of 20 stays.
    glm::quat yaw = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    glm::quat clamped = QuaternionExtentions::ClampRotation(yaw, low, high);
    // The clamped result keeps w at 1 and is not of unit length: y is about tan(22.5°) = 0.414. It
    // has to be normalized before it is compared as a rotation, as is done for the pitch below.
    EXPECT_EQ(clamped.w, 1.0f);
    EXPECT_NEAR(HalfAngleDegrees(clamped).y, 45, 1e-4);
    glm::quat pitch = glm::angleAxis(glm::radians(20.0f), glm::vec3(1, 0, 0));
    glm::quat kept = glm::normalize(QuaternionExtentions::ClampRotation(pitch, low, high));
    EXPECT_NEAR(glm::dot(kept, pitch), 1.0f, 1e-6);
    // q and −q are one rotation and clamp alike.
    glm::quat a = QuaternionExtentions::ClampRotation(yaw, low, high);
    // Negating flips all four parts, so the quotients y/w and with them the angles stay the same.
    glm::quat b = QuaternionExtentions::ClampRotation(-yaw, low, high);
    EXPECT_NEAR(a.y, b.y, 1e-6);
    // Half a turn (w = 0) reads as ±180 and is clamped, without dividing by zero.
    glm::quat half(0, 0, 1, 0);
    EXPECT_NEAR(HalfAngleDegrees(QuaternionExtentions::ClampRotation(half, low, high)).y, 45, 1e-4);
    // Both x and w are 0 here, and a plain x / w would give NaN, which equals nothing and would
    // fail this check.
    EXPECT_EQ(QuaternionExtentions::ClampRotation(half, low, high).x, 0.0f);
}

TEST(QuaternionExtentions, ReversedBoundsAreRefused) {
    // Only the y bounds are reversed, and the rotation is the identity, so one bad axis is enough
    // for the throw.
    EXPECT_THROW(QuaternionExtentions::ClampRotation(glm::quat(1, 0, 0, 0), {0, 10, 0}, {0, -10, 0}),
                 std::invalid_argument);
}

}  // namespace
