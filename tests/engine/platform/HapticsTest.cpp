// The haptics service and the recording device.
#include "engine/platform/Haptics.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/RecordingHaptics.h"
#include "support/WorldTest.h"

namespace {

using engine::HapticPreset;
using engine::Haptics;
using engine::RecordingHaptics;

class HapticsTest : public testing_support::WorldTest {};

TEST_F(HapticsTest, DefaultDeviceIsUnsupportedAndPlaysNothing) {
    EXPECT_FALSE(Haptics::IsSupported());
    // Playing without support is a quiet no-op, so callers need not ask IsSupported first.
    EXPECT_NO_THROW(Haptics::Play(HapticPreset::MediumImpact));
}

TEST_F(HapticsTest, RecordingDeviceKeepsEveryPulseWithItsTime) {
    auto device = std::make_shared<RecordingHaptics>();
    Haptics::SetDevice(device);
    EXPECT_TRUE(Haptics::IsSupported());
    // Steps of 0.5 are exact in binary, so the sums below can be compared closely.
    runtime().SetFixedDelta(0.5f);
    Haptics::Play(HapticPreset::Selection);
    runtime().RunFrames(2);
    // The first two frames bring both clocks to 1.0. With the scale at 0, the third adds 0.5 to
    // real time alone, giving 1.0 and 1.5.
    engine::Time::SetTimeScale(0);
    runtime().RunFrames(1);
    Haptics::Play(HapticPreset::LightImpact);
    ASSERT_EQ(device->played().size(), 2u);
    EXPECT_EQ(device->played()[0].preset, HapticPreset::Selection);
    EXPECT_EQ(device->played()[0].frame, 0);
    EXPECT_EQ(device->played()[1].preset, HapticPreset::LightImpact);
    // Frames are counted even while game time stands still.
    EXPECT_EQ(device->played()[1].frame, 3);
    EXPECT_DOUBLE_EQ(device->played()[1].time, 1.0) << "game time stood still in the last frame";
    EXPECT_DOUBLE_EQ(device->played()[1].realtime, 1.5);
    EXPECT_EQ(device->Count(HapticPreset::LightImpact), 1);
}

TEST_F(HapticsTest, EveryPresetHasItsValueAndNoneOrUnknownPlaysNothing) {
    auto device = std::make_shared<RecordingHaptics>();
    Haptics::SetDevice(device);
    // The numbers are spelled out so that reordering the enumerators fails here, as code that
    // passes presets as plain integers depends on them.
    const struct {
        HapticPreset preset;
        int value;
        const char* name;
    } presets[] = {
        {HapticPreset::Selection, 0, "Selection"},     {HapticPreset::Success, 1, "Success"},
        {HapticPreset::Warning, 2, "Warning"},         {HapticPreset::Failure, 3, "Failure"},
        {HapticPreset::LightImpact, 4, "LightImpact"}, {HapticPreset::MediumImpact, 5, "MediumImpact"},
        {HapticPreset::HeavyImpact, 6, "HeavyImpact"}, {HapticPreset::RigidImpact, 7, "RigidImpact"},
        {HapticPreset::SoftImpact, 8, "SoftImpact"},
    };
    for (const auto& p : presets) {
        EXPECT_EQ(static_cast<int>(p.preset), p.value);
        EXPECT_EQ(engine::ToString(p.preset), p.name);
        // The pulse is played from the number, not the enumerator, so the check after the loop
        // covers the conversion too.
        Haptics::Play(static_cast<HapticPreset>(p.value));
    }
    // This stops the test on a wrong size, because the next loop indexes nine entries without
    // checking.
    ASSERT_EQ(device->played().size(), 9u);
    for (size_t i = 0; i < 9; ++i) EXPECT_EQ(device->played()[i].preset, presets[i].preset);

    // The capture starts after the valid presets have played, so the count below covers only the
    // two calls that follow.
    engine::LogCapture log;
    Haptics::Play(HapticPreset::None);
    Haptics::Play(static_cast<HapticPreset>(42));
    // Neither call reached the device, which still holds the nine pulses from the loop.
    EXPECT_EQ(device->played().size(), 9u);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Haptic preset 42 does not exist; nothing plays."));
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1) << "None is a quiet no-op";
}

TEST_F(HapticsTest, DeviceWithoutSupportIsNeverAskedToPlay) {
    auto device = std::make_shared<RecordingHaptics>(false);
    Haptics::SetDevice(device);
    EXPECT_FALSE(Haptics::IsSupported());
    Haptics::Play(HapticPreset::HeavyImpact);
    EXPECT_TRUE(device->played().empty());
    // Support is asked again at each Play rather than remembered from SetDevice, so the same
    // device starts to receive pulses without being installed again.
    device->SetSupported(true);
    Haptics::Play(HapticPreset::HeavyImpact);
    EXPECT_EQ(device->played().size(), 1u);
}

TEST_F(HapticsTest, NullDeviceRestoresTheUnsupportedDefault) {
    // A supported device goes in first; without it the check would pass on the default alone and
    // show nothing about the null.
    Haptics::SetDevice(std::make_shared<RecordingHaptics>());
    Haptics::SetDevice(nullptr);
    EXPECT_FALSE(Haptics::IsSupported());
}

}  // namespace
