// The sound system: the switch and its saved flag, the look-up rule, UI plays overlapping on one
// source, and scene objects' effects through SoundComponent and UiSoundComponent.
#include "framework/audio/SoundSystem.h"

#include <gtest/gtest.h>

#include <vector>

#include "AudioTestKit.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/PointerEventData.h"
#include "framework/audio/SoundComponent.h"
#include "framework/audio/SoundStatusChangedEvent.h"
#include "framework/audio/UiSoundComponent.h"
#include "framework/core/CameraSystem.h"
#include "framework/core/EventManager.h"
#include "framework/core/Orvo.h"
#include "framework/save/SaveData.h"
#include "framework/save/SaveSystem.h"

namespace {

using audiokit::MakeSound;
using orvo::Orvo;
using orvo::Sound;
using orvo::SoundSystem;
using orvo::SoundType;

// Drives the sound system and its two components against a recording device, and judges them by
// the plays that device counts. The fixture fills the system's UI list on first use, builds
// emitters and clicks in code, and listens for status events through a recorder that it registers
// after the base set-up and removes before the base tear-down. The on/off switch is shared state:
// the UI calls and both components obey it, so a test that turns it off has to turn it on again
// before expecting sound.
struct Announcements {
    std::vector<bool> statuses;
    void OnSoundStatus(const orvo::SoundStatusChangedEvent& e) { statuses.push_back(e.SoundStatus()); }
};

class SoundSystemTest : public audiokit::AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        // The event manager is given the address of a fixture member, so this registration has to
        // be undone in TearDown, before the fixture and its recorder are destroyed.
        orvo::EventManager::RegisterHandler<&Announcements::OnSoundStatus>(&announcements);
    }
    void TearDown() override {
        orvo::EventManager::UnregisterHandler<&Announcements::OnSoundStatus>(&announcements);
        AudioTest::TearDown();
    }
    // The list is filled only while it is empty, so calling this again in one test neither
    // duplicates entries nor replaces the clips that earlier lines refer to. Two entries share the
    // ButtonClick kind to show which one wins, and the last is named "ButtonClick" but is of
    // another kind, so a look-up by name and one by kind give different answers.
    SoundSystem* System() {
        SoundSystem* sounds = Orvo::GetSystem<SoundSystem>();
        if (sounds->uiSounds.empty())
            sounds->uiSounds = {MakeSound(SoundType::ButtonClick, "click"), MakeSound(SoundType::ButtonClick, "tap"),
                                MakeSound(SoundType::ToggleButtonEnabled, "on"),
                                MakeSound(SoundType::ToggleButtonDisabled, "ButtonClick")};
        return sounds;
    }
    orvo::SoundComponent* Emitter(std::vector<Sound> list) {
        return engine::SceneObject::Create("Emitter")->AddComponent<orvo::SoundComponent>(std::move(list));
    }
    // Calls the click handler directly with default event data. The object must already carry a
    // UiSoundComponent, as the result of the look-up is used unchecked.
    void Click(engine::SceneObject& object) {
        engine::ui::PointerEventData data{};
        object.GetComponent<orvo::UiSoundComponent>()->OnPointerClick(data);
    }

    Announcements announcements;
};

TEST_F(SoundSystemTest, SoundStartsOnAndTheSwitchIsSavedAndAnnounced) {
    SoundSystem* sounds = System();
    EXPECT_TRUE(sounds->IsSoundEnabled());
    // The return value is the new state. Starting from on, three flips give false, true, false,
    // and the announcements must show the same sequence, one per flip.
    EXPECT_FALSE(sounds->ChangeSoundStatus());
    EXPECT_TRUE(sounds->ChangeSoundStatus());
    EXPECT_FALSE(sounds->ChangeSoundStatus());
    EXPECT_EQ(announcements.statuses, (std::vector<bool>{false, true, false}));
    Orvo::GetSystem<orvo::SaveSystem>()->SaveAll();
    Orvo::GetSystem<orvo::SaveSystem>()->Write();

    // The switch is left off before the restart because on is the starting value: a lost save
    // would read as on and fail here. The system is fetched anew, since the earlier pointer
    // belongs to the previous run.
    NewProcess();
    EXPECT_FALSE(Orvo::GetSystem<SoundSystem>()->IsSoundEnabled()) << "the switch survives a restart";
}

TEST_F(SoundSystemTest, TheUiSourceLivesUnderTheMainCameraNamedAfterItsKind) {
    auto* cameraObject = engine::SceneObject::Create("Main Camera");
    // The tag is set before the source is first asked for, so that the main camera can be found
    // when the source is given its parent.
    cameraObject->SetTag(orvo::CameraSystem::MAIN_CAMERA_TAG);
    cameraObject->AddComponent<engine::Camera>();
    engine::AudioSource* source = System()->AudioSource();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->sceneObject().name(), "SoundAudioSource");
    EXPECT_EQ(source->transform().parent(), &cameraObject->transform());
    EXPECT_FALSE(source->playOnStart);
    EXPECT_EQ(orvo::StaticAudioSource<orvo::Music>::ObjectName(), "MusicAudioSource");
}

TEST_F(SoundSystemTest, AUiSourceWhoseCameraWentIsMadeAgainAndStillPlays) {
    auto* cameraObject = engine::SceneObject::Create("Main Camera");
    cameraObject->SetTag(orvo::CameraSystem::MAIN_CAMERA_TAG);
    cameraObject->AddComponent<engine::Camera>();
    SoundSystem* sounds = System();
    ASSERT_NE(sounds->AudioSource(), nullptr);
    // The source is a child of the camera object, so destroying the camera takes the source with
    // it. The system has to notice that and make another one, here with no main camera in the
    // scene.
    engine::DestroyImmediate(cameraObject);
    // With a null sound the call falls back on the look-up, here by the name "click", which is
    // entry 0 of the list.
    sounds->PlayUI(nullptr, "click");
    EXPECT_EQ(Plays(sounds->uiSounds[0].clip), 1);
    ASSERT_NE(sounds->AudioSource(), nullptr);
}

TEST_F(SoundSystemTest, TheLookUpPrefersANonBlankNameOverTheKind) {
    SoundSystem* sounds = System();
    struct Case {
        const char* name;
        SoundType type;
        const char* expected;  // null: nothing found
    };
    // A name that is not blank decides alone, with no fallback to the kind. "Click" therefore
    // finds nothing although two ButtonClick entries exist, while three spaces count as no name
    // and let the kind choose.
    const Case cases[] = {
        {"", SoundType::ButtonClick, "click"},           // the first of the kind
        {"   ", SoundType::ToggleButtonEnabled, "on"},   // white space is blank
        {"tap", SoundType::ToggleButtonEnabled, "tap"},  // the name wins over the kind
        {"ButtonClick", SoundType::None, "ButtonClick"},
        {"Click", SoundType::ButtonClick, nullptr},  // exact and case-sensitive
        {"", SoundType::CurrencyUpdate, nullptr},
    };
    for (const Case& c : cases) {
        // The returned pointer is null when nothing matches, so the branch below tests for null
        // before it reads the name.
        const Sound* found = sounds->GetSoundData(c.name, c.type);
        if (!c.expected) {
            EXPECT_EQ(found, nullptr) << "'" << c.name << "'";
        } else {
            ASSERT_NE(found, nullptr) << "'" << c.name << "'";
            EXPECT_EQ(found->name, c.expected) << "'" << c.name << "'";
        }
    }
}

TEST_F(SoundSystemTest, TwoPlayUiInOneFrameBothSoundOverlapping) {
    SoundSystem* sounds = System();
    sounds->PlayUI(nullptr, "", SoundType::ButtonClick);
    sounds->PlayUI(nullptr, "", SoundType::ButtonClick);
    // Both plays are counted at the call, before a frame has run. The voice count after the frame
    // then shows that the two are still sounding together.
    EXPECT_EQ(Plays(sounds->uiSounds[0].clip), 2);
    runtime().RunFrames(1);
    EXPECT_EQ(device->voiceCount(), 2u) << "the second did not cut the first";
    // Both voices must carry the same volume, so the second play may not alter the level of the
    // first.
    for (const engine::PlayedVoice& voice : device->played()) EXPECT_FLOAT_EQ(voice.settings.volume, 0.75f);
}

TEST_F(SoundSystemTest, WithSoundOffNothingSoundsAndSwitchingOnReplaysNothing) {
    SoundSystem* sounds = System();
    orvo::SoundComponent* emitter = Emitter({MakeSound(SoundType::CurrencyUpdate, "coin")});
    auto* button = engine::SceneObject::Create("Button");
    button->AddComponent<orvo::UiSoundComponent>(MakeSound(SoundType::ButtonClick, "press"));
    // The emitter and the button are made while sound is on, so their silence below comes from the
    // switch and not from how they were set up.
    sounds->ChangeSoundStatus();

    // Five routes to a sound are tried while the switch is off: UI by name, UI by pointer, a play
    // with an owner, a component and a click.
    sounds->PlayUI(nullptr, "click");
    sounds->PlayUI(&sounds->uiSounds[2]);
    sounds->Play(sounds, sounds->uiSounds[0]);
    emitter->Play(SoundType::CurrencyUpdate);
    Click(*button);
    // Frames run both before and after switching on again. A play that had been queued while off
    // would show up in the second pair.
    runtime().RunFrames(2);
    sounds->ChangeSoundStatus();
    runtime().RunFrames(2);
    EXPECT_TRUE(device->played().empty());
    EXPECT_EQ(device->lastPeak(), 0.0f);

    // The same emitter and button now account for exactly two plays, which also proves that they
    // worked all along and that the silence above was no accident of set-up.
    emitter->Play(SoundType::CurrencyUpdate);
    Click(*button);
    EXPECT_EQ(device->played().size(), 2u) << "on again, the next plays sound";
}

TEST_F(SoundSystemTest, ASoundComponentPlaysItsFirstSoundOfTheKindOnItsOwnSource) {
    SoundSystem* sounds = System();
    // The group is assigned before the emitter exists, so it is there whenever the component sets
    // up its source.
    sounds->soundMixerGroup = std::make_shared<engine::AudioMixerGroup>("Effects");
    Sound first = MakeSound(SoundType::CurrencyUpdate, "coin");
    Sound second = MakeSound(SoundType::CurrencyUpdate, "coin2");
    Sound other = MakeSound(SoundType::ButtonClick, "other");
    orvo::SoundComponent* emitter = Emitter({first, second, other});
    engine::AudioSource* source = emitter->AudioSource();
    ASSERT_NE(source, nullptr);
    // The component's source is the AudioSource on its own object, not the shared UI source under
    // the camera.
    EXPECT_EQ(source, emitter->sceneObject().GetComponent<engine::AudioSource>());
    EXPECT_EQ(source->clip, first.clip) << "the first entry's clip is loaded";
    EXPECT_EQ(source->mixerGroup, sounds->soundMixerGroup);
    EXPECT_FALSE(source->playOnStart);

    emitter->Play(SoundType::CurrencyUpdate);  // idle and holding the clip: the source plays it
    EXPECT_EQ(Plays(first.clip), 1);
    // No frame runs between these calls, so the source is still busy with the first play.
    emitter->Play(SoundType::CurrencyUpdate);  // busy now: a one-shot over it
    emitter->Play(SoundType::ButtonClick);
    emitter->Play(SoundType::ToggleButtonEnabled);  // none of that kind
    // Two CurrencyUpdate plays both use "coin", since the first entry of a kind wins and "coin2"
    // is not reached. With one ButtonClick play and nothing for the absent kind, the total is 3.
    EXPECT_EQ(Plays(first.clip), 2);
    EXPECT_EQ(Plays(second.clip), 0);
    EXPECT_EQ(Plays(other.clip), 1);
    EXPECT_EQ(device->played().size(), 3u);
}

TEST_F(SoundSystemTest, ASoundComponentCopiesThePositionalSettingsOfItsData) {
    orvo::AudioableData data;
    // Nearly every setting gets its own value, so a field copied into the wrong place is likely to
    // show up as a mismatch.
    data.priority = 7;
    data.volume = 0.5f;
    data.pitch = 1.5f;
    data.stereoPan = -0.25f;
    data.reverbZoneMix = 0.3f;
    data.threeDSoundSettings.dopplerLevel = 0.2f;
    data.threeDSoundSettings.spread = 90;
    data.threeDSoundSettings.distanceMin = 2;
    data.threeDSoundSettings.distanceMax = 40;
    data.threeDSoundSettings.distanceCurve = engine::RolloffCurve({{0, 1}, {0.5f, 0.2f}, {1, 0}});
    auto* emitter = engine::SceneObject::Create("Emitter")->AddComponent<orvo::SoundComponent>(
        std::vector<Sound>{MakeSound(SoundType::CurrencyUpdate, "coin")}, data);
    const engine::AudioSource& source = *emitter->AudioSource();
    EXPECT_EQ(source.priority, 7);
    EXPECT_FLOAT_EQ(source.volume, 0.5f);
    EXPECT_FLOAT_EQ(source.pitch, 1.5f);
    EXPECT_FLOAT_EQ(source.stereoPan, -0.25f);
    // The test sets no blend in the data, yet expects the source to be fully positional.
    EXPECT_FLOAT_EQ(source.spatialBlend, 1);
    EXPECT_FLOAT_EQ(source.reverbZoneMix, 0.3f);
    EXPECT_FLOAT_EQ(source.dopplerLevel, 0.2f);
    EXPECT_FLOAT_EQ(source.spread, 90);
    EXPECT_FLOAT_EQ(source.minDistance, 2);
    EXPECT_FLOAT_EQ(source.maxDistance, 40);
    // The curve is checked together with the Custom mode, and its keys are compared one by one
    // with those of the data.
    EXPECT_EQ(source.rolloffMode, engine::AudioRolloffMode::Custom);
    EXPECT_EQ(source.customRolloffCurve.keys(), data.threeDSoundSettings.distanceCurve.keys());
}

TEST_F(SoundSystemTest, ASoundComponentWithoutSoundsLogsAndRemovesItself) {
    // The capture starts before the component is added, so the message is caught whether it comes
    // at once or in the following frame.
    engine::LogCapture log;
    auto* object = engine::SceneObject::Create("Chest");
    object->AddComponent<orvo::SoundComponent>(std::vector<Sound>{});
    runtime().RunFrames(1);
    EXPECT_TRUE(log.Contains(engine::LogType::Log,
                             " Sound Component of gameobject: Chest does not have sound, destroying component..."));
    // After one frame the component is gone, and no AudioSource is left on the object either. The
    // object itself stays.
    EXPECT_EQ(object->GetComponent<orvo::SoundComponent>(), nullptr);
    EXPECT_EQ(object->GetComponent<engine::AudioSource>(), nullptr);
}

TEST_F(SoundSystemTest, AUiElementClicksItsSoundOrWarnsWithoutOne) {
    // Called for its effect: the sound system exists, with its list filled, before the first
    // click.
    System();
    Sound press = MakeSound(SoundType::ButtonClick, "press");
    auto* button = engine::SceneObject::Create("PlayButton");
    button->AddComponent<orvo::UiSoundComponent>(press);
    auto* silent = engine::SceneObject::Create("QuietButton");
    // Made without a sound on purpose. Its click must warn with the object's name and play
    // nothing, which is why the total below stays at 1.
    silent->AddComponent<orvo::UiSoundComponent>();
    engine::LogCapture log;
    Click(*button);
    Click(*silent);
    EXPECT_EQ(Plays(press.clip), 1);
    EXPECT_EQ(device->played().size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Sound has not been assigned to the QuietButton"));
}

}  // namespace
