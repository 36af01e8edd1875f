// Group chains and the rolloff curve.
#include "engine/audio/AudioMixerGroup.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/audio/RolloffCurve.h"

namespace {

using engine::AudioMixerGroup;

// The tests check the two factors that scale a sound: the volume of a mixer group, multiplied up
// through its parents, and the rolloff curve, read at a position between keys. Group changes show
// at the next EffectiveVolume call, in the groups below as well.
TEST(AudioMixerGroup, EffectiveVolumeMultipliesUpTheChainAndMuteSilencesBelow) {
    auto master = std::make_shared<AudioMixerGroup>("Master", 0.5f);
    auto music = std::make_shared<AudioMixerGroup>("Music", 0.8f, master);
    auto stingers = std::make_shared<AudioMixerGroup>("Stingers", 0.5f, music);
    // 0.5 * 0.8 * 0.5 = 0.2, from the group itself up to the master.
    EXPECT_FLOAT_EQ(stingers->EffectiveVolume(), 0.2f);
    EXPECT_FLOAT_EQ(music->EffectiveVolume(), 0.4f);
    music->mute = true;
    EXPECT_FLOAT_EQ(stingers->EffectiveVolume(), 0.0f);
    EXPECT_FLOAT_EQ(master->EffectiveVolume(), 0.5f) << "mute reaches down, not up";
    music->mute = false;
    master->volume = -3;
    EXPECT_FLOAT_EQ(stingers->EffectiveVolume(), 0.0f) << "a negative volume is silence, not inversion";
}

TEST(AudioMixerGroup, GroupCannotBePlacedBelowItself) {
    auto a = std::make_shared<AudioMixerGroup>("A");
    auto b = std::make_shared<AudioMixerGroup>("B", 1.0f, a);
    // B already has A as its parent, so this would close a loop with no top. The refused call
    // leaves A's parent as it was.
    EXPECT_THROW(a->SetParent(b), std::invalid_argument);
    EXPECT_THROW(a->SetParent(a), std::invalid_argument);
    EXPECT_EQ(a->parent(), nullptr);
    a->SetParent(nullptr);
    EXPECT_FLOAT_EQ(b->EffectiveVolume(), 1.0f);
}

TEST(RolloffCurve, DefaultFallsFromFullToSilenceAndKeysInterpolate) {
    engine::RolloffCurve fall;
    // Positions outside the keys take the value of the nearest end.
    EXPECT_FLOAT_EQ(fall.Evaluate(-1), 1);
    EXPECT_FLOAT_EQ(fall.Evaluate(0.25f), 0.75f);
    EXPECT_FLOAT_EQ(fall.Evaluate(2), 0);

    engine::RolloffCurve shaped({{1, 0}, {0, 1}, {0.5f, 0.2f}});  // given out of order
    // Sorted, the keys run from 1 at 0 through 0.2 at 0.5 to 0 at 1. Halfway along the first
    // stretch gives (1 + 0.2) / 2 = 0.6.
    EXPECT_FLOAT_EQ(shaped.Evaluate(0.25f), 0.6f);
    EXPECT_FLOAT_EQ(shaped.Evaluate(0.75f), 0.1f);
    EXPECT_THROW(engine::RolloffCurve(std::vector<engine::CurveKey>{}), std::invalid_argument);
}

}  // namespace
