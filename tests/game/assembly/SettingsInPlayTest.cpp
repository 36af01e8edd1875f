// The settings in the running game: the play window's settings button clicks through the sound
// system into the mixed output and opens the settings pop-up over the play window; its switches
// silence the clicks and are still set after a restart of the program; the shipped track plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "BootedGame.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/scene/Find.h"
#include "framework/audio/MusicSystem.h"
#include "framework/audio/SoundSystem.h"
#include "framework/core/Orvo.h"
#include "framework/popups/PopUpSystem.h"
#include "framework/popups/SettingsPanel.h"
#include "framework/popups/SettingsPopUp.h"
#include "framework/save/SaveSystem.h"
#include "framework/ui/GamePlayWindow.h"
#include "support/TouchHelpers.h"

namespace {

using orvo::Orvo;

// Plays the booted game by touch and listens at the null audio device, whose last mixed block and
// play counts per clip show whether a sound got through. A test starts play, taps controls at
// their middle on the screen while keeping the loudest sample, then compares the sound and music
// systems with what the pop-up's switches show. The pop-up is looked up afresh after each wait,
// because closing destroys it and opening makes a new copy.
class SettingsInPlayTest : public testing_support::BootedGame {
protected:
    // Boots the game and starts play with a touch, so the play window shows.
    void StartPlaying() {
        Boot();
        // A failed ASSERT leaves only this helper, not the test that called it, and needs a
        // function that returns nothing.
        ASSERT_TRUE(RunUntilReady());
        // The tap below must not come while input is still closed, or it would not start play.
        ASSERT_TRUE(testing_support::WaitUntilInputOpen(runtime(), 10));
        fingers->Tap(0, {50, 900});
        ASSERT_TRUE(runtime().RunUntil(
            [] {
                auto* window = engine::FindObjectOfType<orvo::GamePlayWindow>();
                return window && window->IsVisible();
            },
            5));
    }

    // The cast is to a reference, so any other kind of device throws instead of giving null.
    engine::NullAudioDevice& Device() { return dynamic_cast<engine::NullAudioDevice&>(engine::Audio::Device()); }

    // Taps the object's middle and runs a few frames; the loudest sample mixed in them.
    float TapAndListen(engine::SceneObject& object) {
        auto middle = testing_support::ScreenMiddleOf(object);
        // ASSERT cannot be used in a function that returns a value, so the failure is recorded and
        // the helper leaves with 0 by hand.
        EXPECT_TRUE(middle.has_value()) << object.name();
        if (!middle) return 0;
        fingers->Tap(0, *middle);
        float peak = 0;
        // The click may begin some frames after the tap, and each step replaces the last block, so
        // the peak is gathered over six frames. Samples swing both ways, hence the absolute value.
        for (int frame = 0; frame < 6; ++frame) {
            runtime().Step();
            for (float sample : Device().lastBlock()) peak = std::max(peak, std::abs(sample));
        }
        return peak;
    }

    int Clicks() const {
        const orvo::Sound* click = Orvo::GetSystem<orvo::SoundSystem>()->GetSoundData({}, orvo::SoundType::ButtonClick);
        // Device() is not const, so the cast lets this read-only count call it. With no click
        // declared the count is 0.
        return click ? const_cast<SettingsInPlayTest*>(this)->Device().PlayCount(click->clip.get()) : 0;
    }

    engine::SceneObject& SettingsButton() { return engine::FindObjectOfType<orvo::SettingsPanel>()->sceneObject(); }
    orvo::SettingsPopUp* PopUp() { return Orvo::GetSystem<orvo::PopUpSystem>()->Get<orvo::SettingsPopUp>(); }
    void CloseWithABackgroundTap() {
        fingers->Tap(0, {540, 60});
        runtime().RunFrames(4);
        // A null result is how a closed pop-up shows itself, so this also makes sure the next
        // lookup cannot find the old copy.
        ASSERT_EQ(PopUp(), nullptr) << "the background tap closes and destroys the pop-up";
    }
};

TEST_F(SettingsInPlayTest, TheSettingsButtonIsHeardInTheMixAndOpensThePopUp) {
    StartPlaying();
    const orvo::Sound* click = Orvo::GetSystem<orvo::SoundSystem>()->GetSoundData({}, orvo::SoundType::ButtonClick);
    ASSERT_NE(click, nullptr) << "the shipped content declares a button click";
    ASSERT_NE(click->clip, nullptr) << "and its file loads";
    runtime().RunFrames(30);  // whatever the first touch set off has died away

    EXPECT_GT(TapAndListen(SettingsButton()), 0.05f) << "the click reaches the mixed output";
    // The count is a running total, so 1 also means that the touch which started play made no
    // click.
    EXPECT_EQ(Clicks(), 1);
    runtime().RunFor(0.5f);
    ASSERT_NE(PopUp(), nullptr);
    EXPECT_TRUE(PopUp()->IsVisible());
    EXPECT_TRUE(engine::FindObjectOfType<orvo::GamePlayWindow>()->IsVisible()) << "over the play window";

    // The sound switch clicks first, then turns sound off.
    TapAndListen(PopUp()->soundToggle->sceneObject());
    EXPECT_FALSE(Orvo::GetSystem<orvo::SoundSystem>()->IsSoundEnabled());
    CloseWithABackgroundTap();
    // The switch's own click has to fade first, or its tail would break the exact zero expected
    // below.
    runtime().RunFrames(30);

    const int before = Clicks();
    EXPECT_EQ(TapAndListen(SettingsButton()), 0.0f) << "with sound off the mix stays silent";
    // Silence alone could be a click at zero volume; the unchanged count shows that none was
    // played at all.
    EXPECT_EQ(Clicks(), before);
    runtime().RunFor(0.5f);
    ASSERT_NE(PopUp(), nullptr);
    EXPECT_FALSE(PopUp()->soundToggle->isOn()) << "the new copy shows sound as it is now";
}

TEST_F(SettingsInPlayTest, TheSwitchesSurviveARestartOfTheProgram) {
    StartPlaying();
    TapAndListen(SettingsButton());
    runtime().RunFor(0.5f);
    ASSERT_NE(PopUp(), nullptr);
    TapAndListen(PopUp()->musicToggle->sceneObject());
    TapAndListen(PopUp()->vibrationToggle->sceneObject());
    ASSERT_FALSE(Orvo::GetSystem<orvo::MusicSystem>()->IsMusicEnabled());
    // The switches' state has to be saved and written out before the new process starts, since it
    // can only be found again there.
    Orvo::GetSystem<orvo::SaveSystem>()->SaveAll();
    Orvo::GetSystem<orvo::SaveSystem>()->Write();

    NewProcess();
    StartPlaying();
    TapAndListen(SettingsButton());
    runtime().RunFor(0.5f);
    ASSERT_NE(PopUp(), nullptr);
    // Sound was left alone, while music and vibration were tapped once each. Music ends off and
    // vibration on, so the two started in opposite states and a change in either direction is
    // shown to survive.
    EXPECT_TRUE(PopUp()->soundToggle->isOn());
    EXPECT_FALSE(PopUp()->musicToggle->isOn());
    EXPECT_TRUE(PopUp()->vibrationToggle->isOn());
}

TEST_F(SettingsInPlayTest, TheShippedTrackPlaysThroughTheMusicSystemAndItsSwitch) {
    Boot();
    ASSERT_TRUE(RunUntilReady());
    auto* music = Orvo::GetSystem<orvo::MusicSystem>();
    const orvo::Music* theme = music->GetMusicData({}, orvo::MusicType::Music1);
    ASSERT_NE(theme, nullptr);
    ASSERT_NE(theme->clip, nullptr) << "the track's file loads";
    // Taken before Play, so the sound heard below is known to come from that call.
    EXPECT_EQ(Device().PlayCount(theme->clip.get()), 0) << "the game starts no music by itself";

    music->Play({}, orvo::MusicType::Music1);
    runtime().RunFrames(20);
    EXPECT_TRUE(music->AudioSource()->isPlaying());
    float peak = 0;
    // The last block is enough here, unlike for a click, because the track is still playing when
    // it is read.
    for (float sample : Device().lastBlock()) peak = std::max(peak, std::abs(sample));
    EXPECT_GT(peak, 0.01f) << "the track is in the mix";

    music->ChangeMusicStatus();
    // The switch takes effect in the mix only as frames run, and lastPeak is read from the block
    // mixed after it.
    runtime().RunFrames(2);
    EXPECT_FALSE(music->AudioSource()->isPlaying()) << "switched off, the track pauses";
    EXPECT_EQ(Device().lastPeak(), 0.0f);
}

}  // namespace
