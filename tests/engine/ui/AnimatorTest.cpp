// The key-pose animation player: triggers, blending between keys, looping, speed and rebinding.
#include "engine/ui/Animator.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "support/WorldTest.h"

namespace {

using engine::ui::Animator;

// Two clips share one rect and are played by trigger, while the tests step the world and compare
// the rect's position and scale with values blended by hand. Frames last 0.125 s, so a half-second
// stretch between two keys takes four frames at speed 1. Since the clips write the same target,
// the order in which they are added matters when the animator is rebound.
class AnimatorTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        runtime().SetFixedDelta(0.125f);
        object = engine::SceneObject::Create<engine::ui::RectTransform>("Hand");
        rect = &engine::ui::RectOf(*object);
        animator = object->AddComponent<Animator>();
        // Along x and back in a second, growing to twice the size half way.
        animator->AddClip(
            {.trigger = "Hand", .target = rect, .keys = {{0, {0, 0}, 1}, {0.5f, {100, 0}, 2}, {1, {0, 0}, 1}}});
        animator->AddClip({.trigger = "Once", .target = rect, .keys = {{0, {0, 10}}, {0.5f, {0, 20}}}, .loop = false});
    }
    engine::SceneObject* object = nullptr;
    engine::ui::RectTransform* rect = nullptr;
    Animator* animator = nullptr;
};

// One frame is a quarter of the way to the key at 0.5 s, hence x 25 and scale 1.25. Six frames are
// 0.75 s, halfway back at 50. Nine are 1.125 s, which wraps to 0.125 s and gives 25 again.
TEST_F(AnimatorTest, ATriggerPlaysItsClipBlendingBetweenKeysAndLooping) {
    animator->SetTrigger("Hand");
    EXPECT_TRUE(animator->IsPlaying());
    const struct {
        int frames;  // of 0.125 s, from the trigger
        float x;
        float scale;
    } cases[] = {{1, 25, 1.25f}, {2, 50, 1.5f}, {4, 100, 2}, {6, 50, 1.5f}, {9, 25, 1.25f}};
    int ran = 0;
    for (const auto& c : cases) {
        // The frames in the table are counted from the trigger, so just the difference to the
        // previous row is run.
        runtime().RunFrames(c.frames - ran);
        ran = c.frames;
        EXPECT_NEAR(rect->anchoredPosition().x, c.x, 1e-3f) << c.frames;
        EXPECT_NEAR(rect->localScale().x, c.scale, 1e-4f) << c.frames;
    }
    EXPECT_TRUE(animator->IsPlaying()) << "a looping clip plays on";
}

TEST_F(AnimatorTest, SpeedScalesTheClipAndAClipThatDoesNotLoopHoldsItsLastPose) {
    animator->SetTrigger("Once");
    animator->SetSpeed(2);
    // At speed 2 one frame covers 0.25 s of the clip, halfway from 10 to 20.
    runtime().RunFrames(1);
    EXPECT_NEAR(rect->anchoredPosition().y, 15, 1e-3f);
    runtime().RunFrames(3);
    EXPECT_FALSE(animator->IsPlaying());
    EXPECT_NEAR(rect->anchoredPosition().y, 20, 1e-3f);
    animator->SetSpeed(-3);
    // A negative speed is held at 0, so a clip cannot be played backwards.
    EXPECT_FLOAT_EQ(animator->speed(), 0);
}

TEST_F(AnimatorTest, RebindStopsAndPutsEveryTargetAtItsFirstKey) {
    animator->SetTrigger("Hand");
    animator->SetSpeed(3);
    runtime().RunFrames(1);
    animator->Rebind();
    EXPECT_FALSE(animator->IsPlaying());
    EXPECT_FLOAT_EQ(animator->speed(), 1);
    // The clips were posed in order: the last one's first key stands.
    EXPECT_EQ(rect->anchoredPosition(), glm::vec2(0, 10));
    // More frames must not move the rect, which shows that the looping clip was really stopped.
    runtime().RunFrames(2);
    EXPECT_EQ(rect->anchoredPosition(), glm::vec2(0, 10));
}

TEST_F(AnimatorTest, UnknownTriggersAndBadClipsAreReported) {
    engine::LogCapture log;
    animator->SetTrigger("Nope");
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Animator on 'Hand' has no clip for the trigger 'Nope'."));
    EXPECT_FALSE(animator->IsPlaying());
    // The key times run from 1 back to 0, and the next clip has no keys at all. Each is reported
    // as one error.
    animator->AddClip({.trigger = "Back", .target = rect, .keys = {{1, {0, 0}}, {0, {1, 1}}}});
    animator->AddClip({.trigger = "Empty", .target = rect});
    EXPECT_EQ(log.Count(engine::LogType::Error), 2);
    // The rejected clip was not kept, so its trigger starts nothing.
    animator->SetTrigger("Back");
    EXPECT_FALSE(animator->IsPlaying());
}

}  // namespace
