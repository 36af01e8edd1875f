// Positional sounds fading with their distance to the listener: the gain of each rolloff mode,
// and a source's voice following the listener and the source as they move.
#include "engine/audio/Rolloff.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/scene/SceneObject.h"
#include "support/WorldTest.h"

namespace {

using engine::AudioRolloffMode;
using engine::RolloffCurve;

// One row of the table: the gain expected at a distance for a mode and its minimum and maximum
// distance.
struct GainCase {
    AudioRolloffMode mode;
    float distance, min, max;
    float gain;
};

// Two rows worked through: Linear at 6 in [1, 11] gives (11 - 6) / (11 - 1) = 0.5. Custom at 2 in
// [1, 5] lies a quarter of the way along, where the default curve has fallen to 0.75. Logarithmic
// holds the distance at the maximum first, so 1000 with a maximum of 100 gives 1 / 100, and
// infinity with a maximum of 10 gives 0.1.
const GainCase CASES[] = {
    // Logarithmic: min / distance, full inside the minimum, held beyond the maximum.
    {AudioRolloffMode::Logarithmic, 0, 1, 500, 1},
    {AudioRolloffMode::Logarithmic, 1, 1, 500, 1},
    {AudioRolloffMode::Logarithmic, 4, 1, 500, 0.25f},
    {AudioRolloffMode::Logarithmic, 10, 2, 500, 0.2f},
    {AudioRolloffMode::Logarithmic, 1000, 1, 100, 0.01f},
    // Linear: straight from 1 at the minimum to 0 at the maximum.
    {AudioRolloffMode::Linear, 0.5f, 1, 11, 1},
    {AudioRolloffMode::Linear, 6, 1, 11, 0.5f},
    {AudioRolloffMode::Linear, 11, 1, 11, 0},
    {AudioRolloffMode::Linear, 50, 1, 11, 0},
    // Custom with the default curve (1 at 0, 0 at 1) over the normalised distance.
    {AudioRolloffMode::Custom, 1, 1, 5, 1},
    {AudioRolloffMode::Custom, 2, 1, 5, 0.75f},
    {AudioRolloffMode::Custom, 9, 1, 5, 0},
    // A range that is no range: a step at the minimum; a zero minimum still gives a finite gain.
    {AudioRolloffMode::Linear, 3, 5, 5, 1},
    {AudioRolloffMode::Linear, 6, 5, 2, 0},
    {AudioRolloffMode::Logarithmic, 0, 0, 10, 1},
    {AudioRolloffMode::Logarithmic, std::numeric_limits<float>::infinity(), 1, 10, 0.1f},
};

// Every row gets the default curve, but the expected gains of the Logarithmic and Linear rows do
// not depend on it.
TEST(Rolloff, EachModeFadesByItsRule) {
    for (const GainCase& c : CASES)
        EXPECT_NEAR(engine::RolloffGain(c.mode, c.distance, c.min, c.max, RolloffCurve()), c.gain, 1e-5f)
            << "mode " << static_cast<int>(c.mode) << " at " << c.distance << " in [" << c.min << ", " << c.max << "]";
}

// Distance becomes a position on the curve by (distance - min) / (max - min). For 3.5 in [1, 11]
// that is 0.25, half way between the keys at 0 and 0.5, so the gain is half way between 1 and 0.8.
// Distance 6 lands exactly on the middle key.
TEST(Rolloff, ACustomCurveIsReadAlongTheRangeAndKeptWithinZeroAndOne) {
    const RolloffCurve curve({{0, 1}, {0.5f, 0.8f}, {1, 2}});
    EXPECT_NEAR(engine::RolloffGain(AudioRolloffMode::Custom, 3.5f, 1, 11, curve), 0.9f, 1e-5f);
    EXPECT_NEAR(engine::RolloffGain(AudioRolloffMode::Custom, 6, 1, 11, curve), 0.8f, 1e-5f);
    EXPECT_FLOAT_EQ(engine::RolloffGain(AudioRolloffMode::Custom, 11, 1, 11, curve), 1)
        << "a curve above 1 is held at 1";
}

// A looping source at x = 6 with a linear fall from 1 to 11, and a listener that is not moved
// during set-up. Tests move either one or change the blend, then read the volume of the voice on
// the device.
class PositionalSourceTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        device = std::make_shared<engine::NullAudioDevice>();
        engine::Audio::SetDevice(device);
        listener = engine::SceneObject::Create("Camera")->AddComponent<engine::AudioListener>();
        source = engine::SceneObject::Create("Speaker")->AddComponent<engine::AudioSource>();
        // Tests start the sound themselves. An automatic start in the first frame would add
        // another voice to the log, and Volume reads the last one.
        source->playOnStart = false;
        // The clip lasts one second; looping keeps the voice alive however many frames a test
        // runs.
        source->loop = true;
        source->clip = engine::AudioClip::Create("hum", std::vector<float>(1000, 0.5f), 1, 1000);
        source->rolloffMode = AudioRolloffMode::Linear;
        source->minDistance = 1;
        source->maxDistance = 11;
        source->spatialBlend = 1;
        source->transform().SetPosition({6, 0, 0});
    }
    // Reads the voice's present settings, not the ones logged at its start, so changes made while
    // it plays are seen. At least one voice must have been started, because back() needs a log
    // that is not empty.
    float Volume() { return device->GetVoiceState(device->played().back().voice).settings.volume; }

    std::shared_ptr<engine::NullAudioDevice> device;
    engine::AudioListener* listener = nullptr;
    engine::AudioSource* source = nullptr;
};

TEST_F(PositionalSourceTest, TheVoiceFadesWithDistanceAndFollowsMovement) {
    source->Play();
    // No frame has run yet: the gain is worked out when Play starts the voice, so a distant sound
    // does not begin at full volume.
    EXPECT_FLOAT_EQ(Volume(), 0.5f) << "half way along the linear fall";
    listener->transform().SetPosition({6.5f, 0, 0});
    // Movement reaches a playing voice when the frame runs. The listener is now 0.5 from the
    // source, and after the next move 16.5.
    runtime().RunFrames(1);
    EXPECT_FLOAT_EQ(Volume(), 1) << "the listener came within the minimum distance";
    source->transform().SetPosition({-10, 0, 0});
    runtime().RunFrames(1);
    EXPECT_FLOAT_EQ(Volume(), 0) << "beyond the maximum";
}

TEST_F(PositionalSourceTest, SpatialBlendMixesTheFadeWithThePlainVolume) {
    source->spatialBlend = 0.5f;
    source->Play();
    // The blend weighs the faded gain against the full one: 0.5 * 0.5 + 0.5 * 1 = 0.75.
    EXPECT_FLOAT_EQ(Volume(), 0.75f);
    source->spatialBlend = 0;
    runtime().RunFrames(1);
    EXPECT_FLOAT_EQ(Volume(), 1) << "a flat sound does not fade";
}

TEST_F(PositionalSourceTest, WithoutAListenerNothingFades) {
    // An inactive listener no longer counts as the listener. With no point to measure a distance
    // from, the source plays at its plain volume although it is fully positional.
    listener->sceneObject().SetActive(false);
    EXPECT_EQ(engine::Audio::Listener(), nullptr);
    source->Play();
    EXPECT_FLOAT_EQ(Volume(), 1);
}

}  // namespace
