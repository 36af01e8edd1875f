// Transform shortcuts: moves, turns, scales, the punch and the shake.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "tests/engine/tween/TweenFixture.h"

namespace tw = engine::tween;

namespace {

// Transforms are created in the test world, tweened through the shortcuts and read back after a
// chosen number of frames, so the expected poses come from plain arithmetic. The inherited set-up
// makes a frame 0.25 s long, which puts two frames at half of a one-second tween. The two tests
// that trace a punch and a shake switch to 1/60 s frames, because the swings would fall between
// such long steps. Halfway checks pin the ease to linear; checks at the end value can leave it
// alone, since it does not change where a tween lands.
class TransformTweensTest : public tween_tests::TweenTest {
protected:
    engine::Transform& MakeTransform(const char* name = "t", engine::Transform* parent = nullptr) {
        return engine::SceneObject::Create(name, parent)->transform();
    }
};

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Both children start at world x 10 with a local position of zero. After half a second the world
// move is halfway from (10, 0, 0) to (0, 4, 0), which is (5, 2, 0), while the local move stands at
// local (0, 2, 0), which the parent's offset turns into (10, 2, 0).
TEST_F(TransformTweensTest, WorldAndLocalMovesUnderAMovedParent) {
    engine::Transform& parent = MakeTransform("parent");
    parent.SetPosition({10, 0, 0});
    engine::Transform& world = MakeTransform("world", &parent);
    engine::Transform& local = MakeTransform("local", &parent);
    tw::Move(world, {0, 4, 0}, 1).SetEase(tw::Ease::Linear);
    tw::LocalMove(local, {0, 4, 0}, 1).SetEase(tw::Ease::Linear);
    runtime().RunFrames(2);
    ExpectNear(world.position(), {5, 2, 0});
    ExpectNear(local.position(), {10, 2, 0});
    runtime().RunFrames(2);
    EXPECT_EQ(world.position(), glm::vec3(0, 4, 0));
    EXPECT_EQ(local.localPosition(), glm::vec3(0, 4, 0));
}

// The two tweens write the same position in the same frame, so each has to leave the other's axis
// as it finds it. After 0.5 s y is halfway from 2 to 10, at 6, and the shorter z move has already
// landed on -5.
TEST_F(TransformTweensTest, AxisMovesChangeOnlyTheirAxisAndRunTogether) {
    engine::Transform& camera = MakeTransform();
    camera.SetPosition({1, 2, 3});
    tw::MoveY(camera, 10, 1).SetEase(tw::Ease::Linear);
    tw::MoveZ(camera, -5, 0.5f).SetEase(tw::Ease::Linear);
    runtime().RunFrames(2);
    ExpectNear(camera.position(), {1, 6, -5});
    runtime().RunFrames(2);
    EXPECT_EQ(camera.position(), glm::vec3(1, 10, -5));

    tw::MoveX(camera, 3, 0.5f);
    runtime().RunFrames(2);
    EXPECT_EQ(camera.position(), glm::vec3(3, 10, -5));
}

TEST_F(TransformTweensTest, RotationsTakeTheShortestWay) {
    engine::Transform& room = MakeTransform("room");
    room.SetEulerAngles({0, 350, 0});
    tw::Rotate(room, {0, 10, 0}, 1).SetEase(tw::Ease::Linear);
    runtime().RunFrames(2);
    // From 350 to 10 degrees the short way is 20 degrees through 0, so the midpoint is no rotation
    // at all; the long way would stand at 180 here.
    EXPECT_NEAR(glm::degrees(glm::angle(room.rotation())), 0.0f, 1e-2f) << "through 0, not the long way round";
    runtime().RunFrames(2);
    EXPECT_NEAR(room.eulerAngles().y, 10.0f, 1e-3f);

    // Quaternion ends given with the opposite sign still turn the short way.
    engine::Transform& other = MakeTransform("other");
    const glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    // A quaternion and its negative describe the same rotation. Blending straight towards the
    // negated one would pass through 135 degrees at half time instead of 45.
    tw::RotateQuaternion(other, -quarter, 1).SetEase(tw::Ease::Linear);
    runtime().RunFrames(2);
    EXPECT_NEAR(glm::degrees(glm::angle(other.rotation())), 45.0f, 1e-2f);
}

TEST_F(TransformTweensTest, LocalRotationIsRelativeToTheParent) {
    engine::Transform& parent = MakeTransform("parent");
    parent.SetEulerAngles({0, 90, 0});
    engine::Transform& child = MakeTransform("child", &parent);
    tw::LocalRotate(child, {0, 0, 30}, 0.5f);
    tw::LocalRotateQuaternion(MakeTransform("q", &parent), engine::QuatFromEuler({0, 0, -30}), 0.5f);
    runtime().RunFrames(2);
    ExpectNear(child.localEulerAngles(), {0, 0, 30}, 1e-3f);
    ExpectNear(child.eulerAngles(), {0, 90, 30}, 1e-3f);
}

TEST_F(TransformTweensTest, UniformAndVectorScale) {
    engine::Transform& a = MakeTransform("a");
    engine::Transform& b = MakeTransform("b");
    a.SetLocalScale(glm::vec3(0));
    tw::Scale(a, 1.0f, 0.5f).SetEase(tw::Ease::Linear);
    tw::Scale(b, glm::vec3(2, 3, 4), 0.5f).SetEase(tw::Ease::Linear);
    runtime().Step();
    EXPECT_EQ(a.localScale(), glm::vec3(0.5f));
    // The second object starts from scale 1, so halfway to (2, 3, 4) is (1.5, 2, 2.5). These
    // values are exact in binary floating point, which allows comparing without a tolerance.
    EXPECT_EQ(b.localScale(), glm::vec3(1.5f, 2, 2.5f));
    runtime().Step();
    EXPECT_EQ(a.localScale(), glm::vec3(1));
    EXPECT_EQ(b.localScale(), glm::vec3(2, 3, 4));
}

struct PunchCase {
    const char* name;
    glm::vec3 start;
    glm::vec3 punch;
    float duration;
    int vibrato;
    float elasticity;
};

TEST_F(TransformTweensTest, PunchSwingsAndReturnsExactlyToItsStart) {
    runtime().SetFixedDelta(1.0f / 60);
    const PunchCase cases[] = {
        {"furniture pop", glm::vec3(1), glm::vec3(0.2f), 0.25f, 10, 1},
        {"currency icon", glm::vec3(1), glm::vec3(1.25f), 0.3f, 4, 1},
        {"no swing past the start", glm::vec3(0.7f, 1.3f, 2.1f), glm::vec3(0.5f, 0, 0), 0.5f, 3, 0},
    };
    for (const PunchCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Transform& t = MakeTransform();
        t.SetLocalScale(c.start);
        int kills = 0;
        tw::Tween punch = tw::PunchScale(t, c.punch, c.duration, c.vibrato, c.elasticity).OnKill([&] { ++kills; });
        float highest = -1e9f, lowest = 1e9f;
        while (punch.IsActive()) {
            runtime().Step();
            const float offset = t.localScale().x - c.start.x;
            highest = std::max(highest, offset);
            lowest = std::min(lowest, offset);
        }
        EXPECT_EQ(t.localScale(), c.start) << "exactly, not nearly";
        EXPECT_EQ(kills, 1);
        // For the furniture pop, with a punch of 0.2, the peak must pass 0.12 without exceeding
        // 0.2, and the low point must fall below -0.06.
        EXPECT_GT(highest, 0.6f * c.punch.x);
        EXPECT_LE(highest, c.punch.x);
        if (c.elasticity == 0)
            EXPECT_GE(lowest, 0.0f);
        else
            EXPECT_LT(lowest, -0.3f * c.punch.x) << "swings past the start";
    }
}

TEST_F(TransformTweensTest, ShakeStaysWithinItsStrengthAndEndsAtTheStart) {
    runtime().SetFixedDelta(1.0f / 60);
    engine::Transform& camera = MakeTransform();
    const glm::vec3 start(3, 4, -10);
    camera.SetLocalPosition(start);
    const glm::vec3 strength(0.5f, 0.25f, 0);
    tw::Tween shake = tw::ShakePosition(camera, 0.5f, strength, 10, 90, true);
    glm::vec3 furthest(0);
    while (shake.IsActive()) {
        runtime().Step();
        const glm::vec3 offset = glm::abs(camera.localPosition() - start);
        furthest = glm::max(furthest, offset);
    }
    EXPECT_EQ(camera.localPosition(), start);
    EXPECT_LE(furthest.x, strength.x + 1e-5f);
    EXPECT_LE(furthest.y, strength.y + 1e-5f);
    EXPECT_EQ(furthest.z, 0) << "an axis without strength never moves";
    EXPECT_GT(furthest.x + furthest.y, 0.2f) << "it does shake";

    // A shake without fade-out and a single jolt still comes home.
    tw::Tween one = tw::ShakePosition(camera, 0.2f, 1.0f, 1, 0, false);
    // Six frames are 0.1 s, half of the 0.2 s shake, so the camera is caught away from its start.
    runtime().RunFrames(6);
    EXPECT_NE(camera.localPosition(), start);
    runtime().RunUntil([&] { return !one.IsActive(); }, 1);
    EXPECT_EQ(camera.localPosition(), start);
}

TEST_F(TransformTweensTest, ShortcutsBelongToTheirTransform) {
    engine::Transform& t = MakeTransform();
    tw::Move(t, {1, 1, 1}, 1);
    tw::Scale(t, 2.0f, 1);
    tw::PunchScale(t, glm::vec3(1), 1);
    EXPECT_TRUE(tw::IsTweening(t));
    EXPECT_EQ(tw::KillByTarget(t), 3);

    engine::Transform& doomed = MakeTransform("doomed");
    tw::Tween move = tw::Move(doomed, {5, 5, 5}, 1);
    tw::Tween shake = tw::ShakePosition(doomed, 1);
    runtime().Step();
    // From here on doomed refers to a destroyed transform, so just the handles are read. The
    // frames that follow give both tweens the chance to notice the loss.
    engine::DestroyImmediate(&doomed.sceneObject());
    runtime().RunFrames(2);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(shake.IsActive());
}

}  // namespace
