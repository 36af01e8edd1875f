// The shared mixing code, sample by sample, at tiny rates so the arithmetic is readable.
#include "engine/audio/AudioMixer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "support/WorldTest.h"

namespace {

using engine::AudioClip;
using engine::AudioMixer;
using engine::VoiceSettings;
using ::testing::ElementsAre;
using ::testing::FloatEq;
using ::testing::Pointwise;

// The tests start voices on a mixer and compare the buffers that successive mixing calls produce.
// Each call moves the playheads on, so the order of calls matters and a later buffer continues
// where the one before it stopped. Voices are addressed by the id that Start returns, through
// which they are paused, moved, changed or stopped. The buffer is filled with 99 beforehand, so a
// sample the mixer failed to write would show up in the comparison.
std::vector<float> MixFrames(AudioMixer& mixer, size_t frames) {
    std::vector<float> out(frames * static_cast<size_t>(mixer.channels()), 99.0f);  // Mix overwrites
    mixer.Mix(out.data(), frames);
    return out;
}

// Four different values, so an output sample shows which frame it was read from. At 10 Hz the clip
// lasts 0.4 seconds, and a mixer at 10 Hz steps one frame per output.
auto Ramp() { return AudioClip::Create("ramp", {0.1f, 0.2f, 0.3f, 0.4f}, 1, 10); }

TEST(AudioMixer, MonoClipPlaysOnBothChannelsAtItsVolume) {
    AudioMixer mixer(10, 2);
    mixer.Start(Ramp(), {.volume = 0.5f});
    EXPECT_THAT(MixFrames(mixer, 2), Pointwise(FloatEq(), {0.05f, 0.05f, 0.1f, 0.1f}));
}

TEST(AudioMixer, OverlappingVoicesAddAndTheSumIsClamped) {
    AudioMixer mixer(10, 1);
    auto loud = AudioClip::Create("loud", {0.75f, 0.75f}, 1, 10);
    mixer.Start(Ramp(), {});
    mixer.Start(Ramp(), {});
    EXPECT_THAT(MixFrames(mixer, 1), Pointwise(FloatEq(), {0.2f}));
    mixer.Start(loud, {});
    // The ramps are on their second frame by now, while the loud clip starts on its first.
    EXPECT_THAT(MixFrames(mixer, 1), Pointwise(FloatEq(), {1.0f})) << "0.2 + 0.2 + 0.75 clamps to 1";
}

TEST(AudioMixer, PanFadesTheFarSide) {
    AudioMixer mixer(10, 2);
    auto flat = AudioClip::Create("flat", {0.5f, 0.5f}, 1, 10);
    mixer.Start(flat, {.pan = 1});
    // Panning leaves the near side at full level and does not boost it. At -0.5 below, the right
    // side keeps half: 0.5 * (1 - 0.5) = 0.25.
    EXPECT_THAT(MixFrames(mixer, 1), Pointwise(FloatEq(), {0.0f, 0.5f}));
    AudioMixer left(10, 2);
    left.Start(flat, {.pan = -0.5f});
    EXPECT_THAT(MixFrames(left, 1), Pointwise(FloatEq(), {0.5f, 0.25f}));
}

TEST(AudioMixer, StereoClipIsAveragedIntoMonoOutput) {
    AudioMixer mixer(10, 1);
    mixer.Start(AudioClip::Create("lr", {1.0f, 0.0f, 0.5f, 0.25f}, 2, 10), {});
    // Each output is the mean of left and right: (1 + 0) / 2 = 0.5, then (0.5 + 0.25) / 2 = 0.375.
    EXPECT_THAT(MixFrames(mixer, 2), Pointwise(FloatEq(), {0.5f, 0.375f}));
}

TEST(AudioMixer, PitchIsTheResamplingStep) {
    AudioMixer fast(10, 1);
    auto id = fast.Start(Ramp(), {.pitch = 2});
    EXPECT_THAT(MixFrames(fast, 1), Pointwise(FloatEq(), {0.1f}));
    EXPECT_TRUE(fast.State(id).active);
    // The playhead visits frames 0 and 2. The next step lands on 4, past the last frame, so the
    // rest of the buffer is silence and the voice ends.
    EXPECT_THAT(MixFrames(fast, 2), Pointwise(FloatEq(), {0.3f, 0.0f})) << "four frames take two outputs";
    EXPECT_FALSE(fast.State(id).active);

    AudioMixer slow(10, 1);
    slow.Start(Ramp(), {.pitch = 0.5f});
    EXPECT_THAT(MixFrames(slow, 4), Pointwise(FloatEq(), {0.1f, 0.15f, 0.2f, 0.25f})) << "halfway samples interpolate";
}

TEST(AudioMixer, ClipAtAnotherRateIsResampled) {
    AudioMixer mixer(20, 1);
    auto id = mixer.Start(Ramp(), {});
    EXPECT_THAT(MixFrames(mixer, 3), Pointwise(FloatEq(), {0.1f, 0.15f, 0.2f}));
    // A 10 Hz clip in a 20 Hz mixer moves half a frame per output. The last output sits at
    // position 3.5, where no following frame exists to blend with, so it repeats 0.4.
    EXPECT_THAT(MixFrames(mixer, 5), Pointwise(FloatEq(), {0.25f, 0.3f, 0.35f, 0.4f, 0.4f}));
    EXPECT_FALSE(mixer.State(id).active) << "4 frames at 10 Hz last 8 frames at 20 Hz";
}

TEST(AudioMixer, NegativePitchPlaysTheSameFramesBackwards) {
    AudioMixer mixer(10, 1);
    // A voice with negative pitch starts at the last frame, not at the first, or it would be over
    // at once.
    auto id = mixer.Start(Ramp(), {.pitch = -1});
    EXPECT_THAT(MixFrames(mixer, 4), Pointwise(FloatEq(), {0.4f, 0.3f, 0.2f, 0.1f}));
    EXPECT_FALSE(mixer.State(id).active);
}

TEST(AudioMixer, LoopWrapsToTheStartAndNeverEnds) {
    AudioMixer mixer(10, 1);
    auto id = mixer.Start(Ramp(), {.loop = true});
    EXPECT_THAT(MixFrames(mixer, 6), Pointwise(FloatEq(), {0.1f, 0.2f, 0.3f, 0.4f, 0.1f, 0.2f}));
    MixFrames(mixer, 1000);
    EXPECT_TRUE(mixer.State(id).active);
    // 1006 modulo 4 is 2, and frame 2 at 10 Hz is 0.2 seconds.
    EXPECT_NEAR(mixer.State(id).time, 0.2, 1e-9) << "1006 frames into a 4-frame loop";
}

TEST(AudioMixer, PausedVoiceIsSilentAndHoldsItsPlace) {
    AudioMixer mixer(10, 1);
    auto id = mixer.Start(Ramp(), {});
    MixFrames(mixer, 1);
    mixer.SetPaused(id, true);
    // The pause comes after one frame. The three silent frames do not move the playhead, so
    // playback resumes with the second sample.
    EXPECT_THAT(MixFrames(mixer, 3), Pointwise(FloatEq(), {0.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(mixer.State(id).paused);
    mixer.SetPaused(id, false);
    EXPECT_THAT(MixFrames(mixer, 1), Pointwise(FloatEq(), {0.2f}));
}

TEST(AudioMixer, SetTimeMovesThePlayheadWithinTheClip) {
    AudioMixer mixer(10, 1);
    auto id = mixer.Start(Ramp(), {});
    // The time is in seconds of the clip: 0.2 at 10 Hz is frame 2, whose sample is 0.3.
    mixer.SetTime(id, 0.2);
    EXPECT_DOUBLE_EQ(mixer.State(id).time, 0.2);
    EXPECT_THAT(MixFrames(mixer, 1), Pointwise(FloatEq(), {0.3f}));
    mixer.SetTime(id, 99);
    // The voice is checked after another mix, which is where a playhead beyond the clip ends it.
    MixFrames(mixer, 1);
    EXPECT_FALSE(mixer.State(id).active) << "past the end is the end";
}

TEST(AudioMixer, SettingsChangeAVoiceInPlaceAndStopEndsIt) {
    AudioMixer mixer(10, 1);
    auto a = mixer.Start(Ramp(), {});
    auto b = mixer.Start(Ramp(), {});
    mixer.SetSettings(a, {.volume = 0});
    EXPECT_THAT(MixFrames(mixer, 1), Pointwise(FloatEq(), {0.1f}));
    mixer.Stop(b);
    EXPECT_FALSE(mixer.State(b).active);
    // The voice at volume 0 is silent but still playing, so it keeps its place in the voice count;
    // the stopped one does not.
    EXPECT_THAT(MixFrames(mixer, 1), Pointwise(FloatEq(), {0.0f}));
    EXPECT_EQ(mixer.voiceCount(), 1u);
}

class AudioMixerLimits : public testing_support::WorldTest {};

TEST_F(AudioMixerLimits, VoicesBeyondTheLimitAreRefusedWithAWarning) {
    engine::LogCapture log;
    // The third argument caps the number of voices at two. Start returns id 0 when it refuses, so
    // 0 never names a playing voice.
    AudioMixer mixer(10, 1, 2);
    EXPECT_NE(mixer.Start(Ramp(), {}), 0u);
    EXPECT_NE(mixer.Start(Ramp(), {}), 0u);
    EXPECT_EQ(mixer.Start(Ramp(), {}), 0u);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "2 voices are already playing; 'ramp' does not start."));
    // A null clip is refused in the same way and accounts for the second warning.
    EXPECT_EQ(mixer.Start(nullptr, {}), 0u);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 2);
}

}  // namespace
