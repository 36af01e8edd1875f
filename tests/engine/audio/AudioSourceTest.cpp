// Sources playing through the null device as the frame loop advances it, in quarter-second frames
// so clip lengths land exactly on frame boundaries.
#include "engine/audio/AudioSource.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "support/WorldTest.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;

// A constant-level mono clip of the given length at 1 kHz.
std::shared_ptr<const AudioClip> Tone(const char* name, double seconds, float level = 0.5f) {
    // The length is seconds times 1000, truncated to whole samples, so Tone("click", 0.25) holds
    // 250 samples. The level is the same throughout, which lets tests predict mixed peaks by plain
    // multiplication.
    return AudioClip::Create(name, std::vector<float>(static_cast<size_t>(seconds * 1000), level), 1, 1000);
}

// Each test gets a fresh null device and one source on an object named "Speaker". Tests start
// sounds on the source, step the runtime, and read the outcome from the device's voice count,
// start log and last peak.
class AudioSourceTest : public testing_support::WorldTest {
protected:
    // The base set-up comes first, before the runtime is touched. The device is installed before
    // the source is created, so whatever the source starts is logged in the device the test holds.
    // A step of 0.25 is exact in binary, so sums of frames can be compared with EXPECT_DOUBLE_EQ.
    void SetUp() override {
        WorldTest::SetUp();
        runtime().SetFixedDelta(0.25f);
        device = std::make_shared<engine::NullAudioDevice>();
        engine::Audio::SetDevice(device);
        // The object's name matters: the warning texts checked further down quote it.
        source = engine::SceneObject::Create("Speaker")->AddComponent<AudioSource>();
    }

    // Real seconds until the source falls silent (checked before each frame).
    double SecondsUntilSilent(double timeout = 10) {
        const double start = runtime().Now();
        // A source that is already silent gives 0, since no frame runs. On timeout the expectation
        // fails, yet the elapsed time is still returned. Results come in steps of one frame, 0.25
        // s.
        EXPECT_TRUE(runtime().RunUntil([this] { return !source->isPlaying(); }, timeout));
        return runtime().Now() - start;
    }

    // Held here as well as by Audio, so it can still be inspected after another device replaces
    // it.
    std::shared_ptr<engine::NullAudioDevice> device;
    // Not owned by the fixture; it lives and dies with its scene object.
    AudioSource* source = nullptr;
};

// The long clip starts at 0 s and the short one at 0.25 s. After three frames the short one has
// had its 0.5 s and ends; the long one ends a frame later, at 1.0 s.
TEST_F(AudioSourceTest, OneShotsOverlapOnOneSourceAndEachEndsAfterItsOwnLength) {
    auto longer = Tone("long", 1.0);
    auto shorter = Tone("short", 0.5);
    source->PlayOneShot(longer, 0.5f);
    runtime().RunFrames(1);
    source->PlayOneShot(shorter);
    EXPECT_EQ(device->voiceCount(), 2u) << "both sound at once";
    EXPECT_TRUE(source->isPlaying());

    runtime().RunFrames(2);  // 0.75 s into the long one, 0.5 s into the short one
    EXPECT_EQ(device->voiceCount(), 1u);
    EXPECT_TRUE(source->isPlaying());
    runtime().RunFrames(1);
    EXPECT_EQ(device->voiceCount(), 0u);
    EXPECT_FALSE(source->isPlaying());

    // The start log keeps its entries after the voices have ended, in the order they were started.
    ASSERT_EQ(device->played().size(), 2u);
    EXPECT_EQ(device->played()[0].clip, longer);
    EXPECT_EQ(device->played()[0].frame, 0);
    // The scale given to PlayOneShot arrives as the volume of that one voice.
    EXPECT_FLOAT_EQ(device->played()[0].settings.volume, 0.5f);
    EXPECT_EQ(device->played()[1].clip, shorter);
    // One frame had run before the second call, so it is stamped frame 1 and 0.25 s on the device
    // clock.
    EXPECT_EQ(device->played()[1].frame, 1);
    EXPECT_DOUBLE_EQ(device->played()[1].time, 0.25);
}

TEST_F(AudioSourceTest, SameOneShotTwiceInOneFrameSoundsTwice) {
    auto click = Tone("click", 0.25, 0.25f);
    source->PlayOneShot(click);
    source->PlayOneShot(click);
    runtime().RunFrames(1);
    EXPECT_EQ(device->PlayCount(click.get()), 2);
    // Two voices at level 0.25 sum to 0.5. A second call that replaced the first would leave 0.25.
    EXPECT_FLOAT_EQ(device->lastPeak(), 0.5f) << "the two copies add up";
}

// The time taken is the clip length divided by the size of the pitch: 1 s at pitch 2 takes 0.5 s,
// at 0.5 takes 2 s. A pitch of -1 takes as long as 1.
TEST_F(AudioSourceTest, PitchChangesHowLongAClipPlays) {
    struct Case {
        float pitch;
        double seconds;
    };
    // One source serves all the cases, because each case runs it to silence before the next one
    // sets clip and pitch.
    for (Case c : {Case{1, 1.0}, Case{2, 0.5}, Case{0.5, 2.0}, Case{-1, 1.0}}) {
        source->clip = Tone("one second", 1.0);
        source->pitch = c.pitch;
        source->Play();
        EXPECT_DOUBLE_EQ(SecondsUntilSilent(), c.seconds) << "pitch " << c.pitch;
    }
}

TEST_F(AudioSourceTest, PitchChangedWhilePlayingAppliesToTheRest) {
    source->clip = Tone("one second", 1.0);
    source->Play();
    runtime().RunFrames(2);
    EXPECT_NEAR(source->time(), 0.5, 1e-9);
    source->pitch = 2;  // the remaining half second now takes a quarter
    // One frame is enough. If pitch were read just once, when the voice starts, this would take
    // 0.5 s.
    EXPECT_DOUBLE_EQ(SecondsUntilSilent(), 0.25);
}

TEST_F(AudioSourceTest, LoopPlaysOnPastTheEndUntilItIsSwitchedOff) {
    source->clip = Tone("half", 0.5);
    source->loop = true;
    source->Play();
    runtime().RunFrames(9);  // 2.25 s: four and a half times round
    EXPECT_TRUE(source->isPlaying());
    // The position wraps at the clip's end: 2.25 s less four laps of 0.5 s leaves 0.25 s.
    EXPECT_NEAR(source->time(), 0.25, 1e-9);
    source->loop = false;  // finishes the lap it is on
    // The cleared flag has to reach the voice that is already playing, or the wait would run into
    // its ten-second timeout.
    EXPECT_DOUBLE_EQ(SecondsUntilSilent(), 0.25);
}

TEST_F(AudioSourceTest, PauseHoldsEverythingAndUnPauseResumesFromThere) {
    source->clip = Tone("one second", 1.0);
    source->Play();
    source->PlayOneShot(Tone("half", 0.5));
    runtime().RunFrames(1);
    source->Pause();
    // A paused source counts as not playing, so SecondsUntilSilent would return 0 here. The
    // remaining time can be measured only after UnPause.
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    // Eight frames are 2 s, longer than either clip, so a voice that went on advancing would have
    // ended by now.
    runtime().RunFrames(8);
    EXPECT_NEAR(source->time(), 0.25, 1e-9);
    EXPECT_EQ(device->voiceCount(), 2u);
    EXPECT_FLOAT_EQ(device->lastPeak(), 0.0f) << "silent while paused";

    source->UnPause();
    EXPECT_FALSE(source->isPaused());
    runtime().RunFrames(1);
    EXPECT_EQ(device->voiceCount(), 1u) << "the one-shot had a quarter second left";
    // The main clip had 0.25 s before the pause and 0.25 s after it, which leaves half of its one
    // second.
    EXPECT_DOUBLE_EQ(SecondsUntilSilent(), 0.5);
}

TEST_F(AudioSourceTest, PlayRestartsTheMainClipAndLeavesOneShotsPlaying) {
    source->clip = Tone("one second", 1.0);
    source->Play();
    source->PlayOneShot(Tone("long", 2.0));
    runtime().RunFrames(2);
    source->Play();
    EXPECT_DOUBLE_EQ(source->time(), 0.0);
    // The count stays at two: the restarted main voice takes the place of the old one, while the
    // one-shot, with 1.5 s still to go, is untouched.
    EXPECT_EQ(device->voiceCount(), 2u);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(device->voiceCount(), 0u) << "Stop ends the one-shots too";
}

TEST_F(AudioSourceTest, MixerGroupVolumesMultiplyDownTheChain) {
    auto master = std::make_shared<engine::AudioMixerGroup>("Master", 0.5f);
    // The third argument is the parent group, which makes the chain Effects into Master.
    auto effects = std::make_shared<engine::AudioMixerGroup>("Effects", 0.5f, master);
    source->clip = Tone("tone", 4.0, 0.5f);
    source->volume = 0.8f;
    source->mixerGroup = effects;
    source->Play();
    runtime().RunFrames(1);
    EXPECT_FLOAT_EQ(device->played()[0].settings.volume, 0.2f);
    EXPECT_FLOAT_EQ(device->lastPeak(), 0.1f);

    master->volume = 1;  // reaches the sound already playing
    runtime().RunFrames(1);
    // With the master at 1 the voice volume is 0.8 * 0.5 = 0.4, and the clip level halves that to
    // 0.2.
    EXPECT_FLOAT_EQ(device->lastPeak(), 0.2f);
    master->mute = true;
    runtime().RunFrames(1);
    EXPECT_FLOAT_EQ(device->lastPeak(), 0.0f);
    EXPECT_TRUE(source->isPlaying()) << "muted, not stopped";
}

TEST_F(AudioSourceTest, PlayOnStartPlaysInTheFirstFrameAndAgainWhenReEnabled) {
    source->clip = Tone("jingle", 4.0);  // set after AddComponent, as code does
    // Adding the component starts nothing by itself, which leaves time to set the clip before the
    // first frame.
    EXPECT_TRUE(device->played().empty());
    runtime().RunFrames(1);
    ASSERT_EQ(device->played().size(), 1u);
    EXPECT_EQ(device->played()[0].frame, 1);

    // Switching the object off and on takes effect at once: no frame runs between these lines, yet
    // the sound stops and a second start is logged.
    source->sceneObject().SetActive(false);
    EXPECT_FALSE(source->isPlaying()) << "an inactive source is silent";
    source->sceneObject().SetActive(true);
    EXPECT_EQ(device->played().size(), 2u);
    EXPECT_TRUE(source->isPlaying());

    auto* early = engine::SceneObject::Create("Early")->AddComponent<AudioSource>();
    early->clip = Tone("early", 4.0);
    early->Play();  // before its first frame: the first frame does not start it over
    runtime().RunFrames(1);
    EXPECT_EQ(device->PlayCount(early->clip.get()), 1);
    EXPECT_NEAR(early->time(), 0.25, 1e-9);

    auto* quiet = engine::SceneObject::Create("Quiet")->AddComponent<AudioSource>();
    quiet->clip = Tone("jingle", 4.0);
    quiet->playOnStart = false;
    runtime().RunFrames(1);
    // Counting goes by clip pointer, not by name. The first source also plays a clip called
    // "jingle", and that one is not counted here.
    EXPECT_EQ(device->PlayCount(quiet->clip.get()), 0);
}

TEST_F(AudioSourceTest, DisabledSourceWarnsAndPlaysNothing) {
    // The capture must exist before the calls below, or their warnings would be missed.
    engine::LogCapture log;
    source->clip = Tone("tone", 1.0);
    source->SetEnabled(false);
    source->Play();
    source->PlayOneShot(source->clip);
    EXPECT_TRUE(device->played().empty());
    // One warning from Play and one from PlayOneShot.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 2);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning,
                             "Play on audio source 'Speaker' ignored: the source is disabled or inactive."));

    // With the source enabled again, Play gets past the disabled check and reaches the one for a
    // missing clip.
    source->SetEnabled(true);
    source->clip = nullptr;
    source->Play();
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Audio source 'Speaker' has no clip to play."));
}

TEST_F(AudioSourceTest, ApplicationPauseHoldsSoundsAndTheReturnResumesThem) {
    source->clip = Tone("one second", 1.0);
    source->Play();
    auto* held = engine::SceneObject::Create("Held")->AddComponent<AudioSource>();
    held->PlayOneShot(Tone("two", 2.0));
    held->Pause();  // paused by the game before the app went away
    runtime().RunFrames(1);

    engine::World::Get().SendApplicationPause(true);
    // Four frames are a full second, more than the 0.75 s the main clip has left, so it would have
    // ended if it were not held.
    runtime().RunFrames(4);
    EXPECT_NEAR(source->time(), 0.25, 1e-9);
    EXPECT_FALSE(source->isPlaying());
    source->PlayOneShot(Tone("late", 0.25));  // waits with the rest
    runtime().RunFrames(1);
    // The three are the main clip, the held one-shot and the late one. The late clip is one frame
    // long, so it would be gone if it had started to run.
    EXPECT_EQ(device->voiceCount(), 3u);

    engine::World::Get().SendApplicationPause(false);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(held->isPaused()) << "the game's own pause outlasts the app's";
    // isPlaying also covers one-shots, but the late one lasts 0.25 s and ends first, so the main
    // clip's remaining 0.75 s decides the result.
    EXPECT_DOUBLE_EQ(SecondsUntilSilent(), 0.75);
}

TEST_F(AudioSourceTest, DestroyedSourceStopsItsSounds) {
    source->PlayOneShot(Tone("long", 5.0));
    engine::Destroy(&source->sceneObject());
    // The clip lasts 5 s, so a single frame cannot have ended it by itself. After this frame the
    // source may no longer exist, so the test asks only the device.
    runtime().RunFrames(1);
    EXPECT_EQ(device->voiceCount(), 0u);
}

// Voices belong to the device that started them. After the swap the source reports silence and
// position 0, and a new Play starts a voice on the new device.
TEST_F(AudioSourceTest, ReplacingTheDeviceForgetsVoicesOfTheOldOne) {
    source->clip = Tone("tone", 4.0);
    source->Play();
    auto next = std::make_shared<engine::NullAudioDevice>();
    engine::Audio::SetDevice(next);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_DOUBLE_EQ(source->time(), 0.0);
    source->Play();
    EXPECT_EQ(next->played().size(), 1u);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, SetTimeMovesTheMainClip) {
    source->clip = Tone("one second", 1.0);
    source->Play();
    source->SetTime(0.75);
    // No frame has run since SetTime, so the new position can be read back immediately.
    EXPECT_NEAR(source->time(), 0.75, 1e-9);
    EXPECT_DOUBLE_EQ(SecondsUntilSilent(), 0.25);
}

// The time scale slows game time, not the device. If sounds followed game time the clip would
// never end and the wait would time out.
TEST_F(AudioSourceTest, SoundsKeepRealTimeWhileTheGameIsPaused) {
    engine::Time::SetTimeScale(0);
    source->clip = Tone("one second", 1.0);
    source->Play();
    EXPECT_DOUBLE_EQ(SecondsUntilSilent(), 1.0);
}

TEST_F(AudioSourceTest, StereoPanReachesTheDevice) {
    source->clip = Tone("tone", 4.0, 0.5f);
    source->stereoPan = 1;
    source->Play();
    runtime().RunFrames(1);
    // Left and right samples alternate in the block. Full right pan leaves the first sample at 0
    // and passes the clip's 0.5 unchanged to the second.
    auto block = device->lastBlock();
    ASSERT_GE(block.size(), 2u);
    EXPECT_FLOAT_EQ(block[0], 0.0f);
    EXPECT_FLOAT_EQ(block[1], 0.5f);
}

}  // namespace
