// The null device's clock, log and bounded mixing.
#include "engine/audio/NullAudioDevice.h"

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "support/WorldTest.h"

namespace {

using engine::AudioClip;
using engine::NullAudioDevice;

// 1.0f / 60.0f is not exact, and neither is its product with the rate. Each step must still come
// to 800 samples at 48 kHz, so 600 steps make 480000 samples and exactly 10 s.
TEST(NullAudioDevice, FrameStepsAddUpToWholeSamplesWithoutDrift) {
    NullAudioDevice device(48000, 2);
    for (int i = 0; i < 600; ++i) device.Advance(1.0f / 60.0f);
    EXPECT_DOUBLE_EQ(device.clock(), 10.0);
    NullAudioDevice odd(44100, 1);
    for (int i = 0; i < 300; ++i) odd.Advance(1.0 / 60.0);
    EXPECT_DOUBLE_EQ(odd.clock(), 5.0) << "735 frames a step at 44.1 kHz";
}

TEST(NullAudioDevice, LongStepIsMixedInBoundedBlocksAndEndsTheVoice) {
    NullAudioDevice device(8000, 1);
    auto id = device.StartVoice(AudioClip::Create("tone", std::vector<float>(size_t{8000} * 5, 0.5f), 1, 8000), {});
    device.Advance(600);  // ten minutes in the background
    EXPECT_FALSE(device.GetVoiceState(id).active);
    EXPECT_EQ(device.lastBlock().size(), 8000u) << "one second kept, not ten minutes";
    // The voice sounded for just the first five of the 600 seconds, and the peak still reports it.
    EXPECT_FLOAT_EQ(device.lastPeak(), 0.5f);
}

class NullAudioDeviceInWorld : public testing_support::WorldTest {};

// The clip holds 1000 samples at 1 kHz, so two half-second frames take it to its end and the
// device clock to 1.0.
TEST_F(NullAudioDeviceInWorld, IsTheDefaultDeviceAndTheFrameLoopAdvancesItByRealTime) {
    auto* device = dynamic_cast<NullAudioDevice*>(&engine::Audio::Device());
    ASSERT_NE(device, nullptr);
    runtime().SetFixedDelta(0.5f);
    auto id = device->StartVoice(AudioClip::Create("tone", std::vector<float>(1000, 0.1f), 1, 1000), {});
    ASSERT_EQ(device->played().size(), 1u);
    EXPECT_EQ(device->played()[0].voice, id);
    EXPECT_EQ(device->played()[0].frame, 0);
    runtime().RunFrames(1);
    EXPECT_NEAR(device->GetVoiceState(id).time, 0.5, 1e-9);
    runtime().RunFrames(1);
    EXPECT_FALSE(device->GetVoiceState(id).active);
    EXPECT_DOUBLE_EQ(device->clock(), 1.0);
    engine::Audio::SetDevice(nullptr);
    // The old pointer is only compared here, not followed, since the device it named has been
    // replaced.
    EXPECT_NE(&engine::Audio::Device(), device) << "null installs a fresh null device";
}

}  // namespace
