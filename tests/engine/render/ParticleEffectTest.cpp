// Particle effects: play and stop with or without children, stopping by themselves after their
// duration, looping, scaled time, and what inactive objects do.
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/SceneObject.h"
#include "support/WorldTest.h"

using namespace engine;

namespace {

// Runs a small tree of particle effects through frames of fixed length and checks when each of
// them plays, ends or loops. SetUp builds the tree anew for every test, and with frames of 0.25 s
// the durations are whole numbers of frames. Play and Stop pass down the object tree unless told
// not to, while time advances with the runtime's frames and the time scale. An effect plays only
// while it is enabled and its object is active.
class ParticleEffectTest : public testing_support::WorldTest {
protected:
    // A burst with two sparkles below it, one of them one level deeper.
    void SetUp() override {
        // The runtime and the world come from the base fixture, so its part goes first.
        WorldTest::SetUp();
        runtime().SetFixedDelta(0.25f);
        SceneObject* root = SceneObject::Create("burst");
        // The durations of 1, 2 and 0.5 s last 4, 8 and 2 frames, so the three effects reach their
        // ends at different moments.
        burst = root->AddComponent<ParticleEffect>(ParticleEffectSettings{.duration = 1});
        SceneObject* a = SceneObject::Create("sparkA", &root->transform());
        sparkA = a->AddComponent<ParticleEffect>(ParticleEffectSettings{.duration = 2});
        SceneObject* b = SceneObject::Create("sparkB", &a->transform());
        sparkB = b->AddComponent<ParticleEffect>(ParticleEffectSettings{.duration = 0.5f, .loop = true});
    }
    ParticleEffect* burst = nullptr;
    ParticleEffect* sparkA = nullptr;
    ParticleEffect* sparkB = nullptr;
};

TEST_F(ParticleEffectTest, PlayAndStopReachTheChildrenWhenAsked) {
    burst->Play(false);
    EXPECT_TRUE(burst->IsPlaying());
    EXPECT_FALSE(sparkA->IsPlaying());
    burst->Stop(false);

    // Without an argument Play and Stop take the children along, whereas IsPlaying looks at this
    // effect alone.
    burst->Play();
    EXPECT_TRUE(burst->IsPlaying() && sparkA->IsPlaying() && sparkB->IsPlaying());
    // Stopping in the middle of the tree with false leaves the effect below it playing.
    sparkA->Stop(false);
    EXPECT_TRUE(sparkB->IsPlaying());
    burst->Stop();
    // With true the question covers the whole subtree, including the effect two levels down.
    EXPECT_FALSE(burst->IsPlaying(true));

    // A child alone makes its parent count as playing with children.
    sparkB->Play();
    EXPECT_FALSE(burst->IsPlaying());
    EXPECT_TRUE(burst->IsPlaying(true));
}

TEST_F(ParticleEffectTest, StopsByItselfAfterItsDurationUnlessItLoops) {
    burst->Play();
    runtime().RunFrames(3);  // 0.75 s
    EXPECT_TRUE(burst->IsPlaying());
    EXPECT_FLOAT_EQ(burst->time(), 0.75f);
    runtime().RunFrames(1);  // 1 s: the burst is over
    EXPECT_FALSE(burst->IsPlaying());
    EXPECT_EQ(burst->completedCycles(), 1);
    EXPECT_TRUE(sparkA->IsPlaying());
    runtime().RunFrames(4);  // 2 s
    EXPECT_FALSE(sparkA->IsPlaying());
    EXPECT_TRUE(sparkB->IsPlaying());  // it loops
    // 2 s hold four cycles of 0.5 s. The check falls exactly on the end of a cycle, where the time
    // has wrapped to 0.
    EXPECT_EQ(sparkB->completedCycles(), 4);
    EXPECT_FLOAT_EQ(sparkB->time(), 0);
    // The burst itself ended at 1 s; the looping effect below it keeps the answer true.
    EXPECT_TRUE(burst->IsPlaying(true));
}

TEST_F(ParticleEffectTest, PlayingAgainDoesNotRestartButStopThenPlayDoes) {
    burst->Play(false);
    runtime().RunFrames(2);
    // Playing an effect that already plays changes nothing: the time stays at the 0.5 s of the two
    // frames so far.
    burst->Play(false);
    EXPECT_FLOAT_EQ(burst->time(), 0.5f);
    burst->Stop(false);
    burst->Play(false);
    EXPECT_FLOAT_EQ(burst->time(), 0);
    // Three frames from 0 reach 0.75 s. Had the time gone on from 0.5 s, the burst would have
    // ended at 1 s.
    runtime().RunFrames(3);
    EXPECT_TRUE(burst->IsPlaying());
}

TEST_F(ParticleEffectTest, AdvancesWithScaledTime) {
    Time::SetTimeScale(0.5f);
    burst->Play(false);
    runtime().RunFrames(7);  // 1.75 s of real time is 0.875 s of game time
    EXPECT_TRUE(burst->IsPlaying());
    // The eighth frame brings the game time to 8 × 0.125 = 1 s, the full duration.
    runtime().RunFrames(1);
    EXPECT_FALSE(burst->IsPlaying());
    // At scale 0 frames still pass but add no time, so the effect neither advances nor ends.
    Time::SetTimeScale(0);
    burst->Play(false);
    runtime().RunFrames(20);
    EXPECT_TRUE(burst->IsPlaying());
    EXPECT_FLOAT_EQ(burst->time(), 0);
}

TEST_F(ParticleEffectTest, InactiveEffectsDoNotPlay) {
    LogCapture log;
    sparkA->sceneObject().SetActive(false);
    // Passing down the tree skips inactive effects without a warning; only a Play made directly on
    // such an effect, as below, is reported.
    burst->Play();
    EXPECT_TRUE(burst->IsPlaying());
    EXPECT_FALSE(sparkA->IsPlaying());
    EXPECT_FALSE(sparkB->IsPlaying());
    EXPECT_EQ(log.Count(LogType::Warning), 0);

    sparkA->Play();
    EXPECT_FALSE(sparkA->IsPlaying());
    EXPECT_TRUE(
        log.Contains(LogType::Warning,
                     "The particle effect on 'sparkA' cannot play while it is disabled or its object is inactive."));

    // Deactivating a playing effect stops it; activating it again does not resume it.
    burst->Stop();
    sparkA->sceneObject().SetActive(true);
    burst->Play();
    runtime().RunFrames(1);
    burst->sceneObject().SetActive(false);
    EXPECT_FALSE(burst->IsPlaying(true));
    burst->sceneObject().SetActive(true);
    EXPECT_FALSE(burst->IsPlaying(true));
}

TEST_F(ParticleEffectTest, PlayOnEnableStartsWheneverItIsEnabled) {
    SceneObject* object = SceneObject::Create("dust");
    // Adding the component enables it, so it plays without any call to Play.
    ParticleEffect* dust = object->AddComponent<ParticleEffect>(ParticleEffectSettings{.playOnEnable = true});
    EXPECT_TRUE(dust->IsPlaying());
    dust->SetEnabled(false);
    EXPECT_FALSE(dust->IsPlaying());
    // Here enabling starts the effect, unlike the burst of the test before, which lacks this
    // setting and stays stopped.
    dust->SetEnabled(true);
    EXPECT_TRUE(dust->IsPlaying());
}

TEST_F(ParticleEffectTest, SettingsThatCannotPlayAreRefused) {
    EXPECT_THROW(burst->SetSettings({.duration = 0}), std::invalid_argument);
    EXPECT_THROW(burst->SetSettings({.emission = {.rateOverTime = -1}}), std::invalid_argument);
    // The refused calls changed nothing: the duration is still the one from SetUp.
    EXPECT_EQ(burst->duration(), 1);
    burst->SetSettings({.duration = 3, .loop = true, .emission = {.burstCount = 12}});
    EXPECT_TRUE(burst->loop());
    EXPECT_EQ(burst->settings().emission.burstCount, 12);
}

}  // namespace

// The list holds plain pointers in the order burst, sparkA, sparkB, and it has to follow enabling,
// activation and destruction. The test sits outside the unnamed namespace but can still name the
// fixture, being in the same translation unit.
TEST_F(ParticleEffectTest, TheDrawnListHoldsEnabledEffectsOnActiveObjects) {
    EXPECT_EQ(ParticleEffect::all(), (std::vector<ParticleEffect*>{burst, sparkA, sparkB}));
    sparkA->sceneObject().SetActive(false);  // takes sparkB, below it, along
    EXPECT_EQ(ParticleEffect::all(), (std::vector<ParticleEffect*>{burst}));
    // Disabling the component affects this effect only. Its children return below once their own
    // object is active, although the burst stays off.
    burst->SetEnabled(false);
    sparkA->sceneObject().SetActive(true);
    EXPECT_EQ(ParticleEffect::all(), (std::vector<ParticleEffect*>{sparkA, sparkB}));
    // Destroying the object also destroys sparkB below it, and with the burst disabled nothing is
    // left.
    DestroyImmediate(&sparkA->sceneObject());
    EXPECT_TRUE(ParticleEffect::all().empty());
}
