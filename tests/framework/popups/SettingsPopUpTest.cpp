// The pop-up system over a small settings template inside a static canvas: making, finding,
// showing and hiding by type, the background tap and the self-destruction, and the settings
// switches driving vibration, sound and music.
#include "framework/popups/SettingsPopUp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/RecordingHaptics.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeAreaFitter.h"
#include "framework/audio/MusicSystem.h"
#include "framework/audio/SoundSystem.h"
#include "framework/audio/VibrationSystem.h"
#include "framework/core/AppSystem.h"
#include "framework/core/Orvo.h"
#include "framework/popups/PopUpSystem.h"
#include "framework/popups/SettingsPanel.h"
#include "framework/save/SaveSystem.h"
#include "framework/support/ProbeSystem.h"
#include "framework/ui/StaticMainCanvas.h"
#include "framework/windows/WindowSystem.h"

namespace {

using engine::SceneObject;
using engine::ui::RectTransform;
using orvo::Orvo;
using orvo::PopUpSystem;
using orvo::SettingsPopUp;
using orvo::SettingsSlider;

// Builds a small settings pop-up in code and drives it through the pop-up system as a player's
// taps would. The fixture makes a canvas with a safe area first, then registers the template with
// the system, so a test can open a copy straight away. Opening goes through a settings button
// component, and the copy is then looked up by its type. Growing, hiding and the sliding mark need
// simulated time, so the tests run frames or seconds between an action and its check. Results are
// read from the pop-up system, the scene tree, the log and a recording haptics device.
SceneObject* Child(const char* name, SceneObject& parent) {
    return SceneObject::Create<RectTransform>(name, &parent.transform());
}

// A switch: a toggle with a track image and a mark.
engine::ui::Toggle* Switch(const char* name, SceneObject& parent, engine::Ref<SettingsSlider>& slider) {
    SceneObject* object = Child(name, parent);
    auto* toggle = object->AddComponent<engine::ui::Toggle>();
    SceneObject* mark = Child("Mark", *object);
    auto* drawn = object->AddComponent<SettingsSlider>();
    drawn->background = object->AddComponent<engine::ui::Image>();
    drawn->mark = mark->AddComponent<engine::ui::Image>();
    // The cast holds because Child creates its objects with a RectTransform as their transform.
    drawn->markTransform = dynamic_cast<RectTransform*>(&mark->transform());
    // One call wires two fields of the pop-up: the slider through this reference and the toggle
    // through the return value.
    slider = drawn;
    return toggle;
}

// The function given to Make fills in the root it receives, so the tree is described here rather
// than built on the spot. The name matters to the tests, because LiveCopies finds copies by this
// prefix.
engine::Template SettingsTemplate() {
    return engine::Template::Make<SettingsPopUp, RectTransform>("SettingsPopUp", [](SceneObject& root) {
        root.AddComponent<engine::ui::CanvasGroup>();
        root.AddComponent<engine::ui::Image>();  // the dimmed background
        root.AddComponent<engine::ui::Button>();
        SceneObject* contents = Child("Contents", root);
        auto* popUp = root.AddComponent<SettingsPopUp>();
        // Switch writes the slider field while it runs and its result fills the toggle field, so
        // the pop-up component has to exist before the switches are made.
        popUp->vibrationToggle = Switch("Vibration", *contents, popUp->vibrationSlider);
        popUp->soundToggle = Switch("Sound", *contents, popUp->soundSlider);
        popUp->musicToggle = Switch("Music", *contents, popUp->musicSlider);
        popUp->privacyPolicyButton = Child("Privacy", *contents)->AddComponent<engine::ui::Button>();
    });
}

void Click(engine::ui::Button* button) { button->OnPointerClick(engine::ui::PointerEventData{}); }
void Click(engine::ui::Toggle* toggle) { toggle->OnPointerClick(engine::ui::PointerEventData{}); }

// Shared scene for the pop-up tests: a canvas whose safe area receives the copies, and a pop-up
// system that knows one template.
class SettingsPopUpTest : public probe::SystemsTest {
protected:
    void SetUp() override {
        SystemsTest::SetUp();
        // Pulses go to a recorder, so a test can count them without a real device.
        engine::Haptics::SetDevice(haptics);
        {
            // The scope closes with this block, so the canvas is complete before the pop-up system
            // is asked for below.
            engine::World::BuildScope build;
            SceneObject* canvas = SceneObject::Create<RectTransform>("StaticMainCanvas");
            canvas->AddComponent<engine::ui::Canvas>();
            canvas->AddComponent<engine::ui::CanvasGroup>();
            safeArea = Child("SafeArea", *canvas);
            safeArea->AddComponent<engine::ui::SafeAreaFitter>();
            // Takes sibling index 0, so a pop-up placed in front of it must land on index 1.
            Child("Other", *safeArea);
            canvas->AddComponent<orvo::StaticMainCanvas>();
        }
        popUps = Orvo::GetSystem<PopUpSystem>();
        popUps->popupPrefabs.push_back(SettingsTemplate());
    }
    // Makes a fresh button object on every call and triggers its handler, then asks the system for
    // the pop-up by type. The result is null when nothing opened, which the missing-template test
    // relies on.
    SettingsPopUp* Open() {
        engine::SceneObject::Create("SettingsButton")->AddComponent<orvo::SettingsPanel>()->_OpenSettingsPopUp();
        return popUps->Get<SettingsPopUp>();
    }
    // Counts the safe area's direct children by name prefix, so a suffix on a copy's name does not
    // matter. It looks at the scene and not at the system's own list, which lets a test catch a
    // copy the list has forgotten.
    int LiveCopies() const {
        int n = 0;
        for (int i = 0; i < safeArea->transform().childCount(); ++i)
            n += safeArea->transform().GetChild(i)->sceneObject().name().starts_with("SettingsPopUp") ? 1 : 0;
        return n;
    }

    std::shared_ptr<engine::RecordingHaptics> haptics = std::make_shared<engine::RecordingHaptics>(true);
    SceneObject* safeArea = nullptr;
    PopUpSystem* popUps = nullptr;
};

// The growth is sampled at three moments: scale 0 before a frame has run, not yet visible after
// 0.2 s, and full scale after 0.4 s. The second Open in between must return the same pointer.
TEST_F(SettingsPopUpTest, OpeningMakesOneCopyUnderTheSafeAreaInFrontThatGrowsIn) {
    SettingsPopUp* popUp = Open();
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->transform().parent(), &safeArea->transform());
    EXPECT_EQ(popUp->transform().GetSiblingIndex(), 1) << "in front of what was there";
    EXPECT_EQ(popUps->popUps().size(), 1u);
    EXPECT_EQ(popUp->contentsRectTransform()->localScale().x, 0);
    EXPECT_EQ(Open(), popUp) << "an open pop-up is found, not made again";
    runtime().RunFor(0.2f);
    EXPECT_FALSE(popUps->IsVisible<SettingsPopUp>()) << "still growing";
    runtime().RunFor(0.2f);
    EXPECT_TRUE(popUps->IsVisible<SettingsPopUp>());
    EXPECT_FLOAT_EQ(popUp->contentsRectTransform()->localScale().x, 1);
    EXPECT_EQ(LiveCopies(), 1);
}

// Interrupts the growth instead of waiting for it, so the hide has to start from a half-grown
// pop-up.
TEST_F(SettingsPopUpTest, ABackgroundTapWhileGrowingHidesAndDestroysItAfterTheHide) {
    SettingsPopUp* popUp = Open();
    runtime().RunFrames(3);
    ASSERT_TRUE(popUp->IsAppearing());
    // A Ref turns false once its object is destroyed, so it can still be tested where the raw
    // pointer could not be used.
    engine::Ref<SettingsPopUp> ref = popUp;
    Click(popUp->backgroundButton());
    EXPECT_TRUE(popUp->IsDisappearing()) << "the hide starts at once";
    runtime().RunFrames(1);
    ASSERT_TRUE(ref) << "alive until the end of the frame its hide ends";
    runtime().RunFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(popUps->Get<SettingsPopUp>(), nullptr);
    EXPECT_TRUE(popUps->popUps().empty()) << "gone from the window registry";
    EXPECT_EQ(LiveCopies(), 0);
}

// Runs two full rounds, one closed by type and one by HideAll. The second Show also proves that a
// new copy can be made after the first was destroyed.
TEST_F(SettingsPopUpTest, HideShowAndHideAllWorkByType) {
    popUps->Show<SettingsPopUp>();
    // Longer than the 0.4 s in which the first test sees the growth finish.
    runtime().RunFor(0.5f);
    EXPECT_TRUE(popUps->IsVisible<SettingsPopUp>());
    popUps->Hide<SettingsPopUp>();
    runtime().RunFrames(3);
    EXPECT_FALSE(popUps->IsVisible<SettingsPopUp>());
    EXPECT_EQ(LiveCopies(), 0);
    popUps->Show<SettingsPopUp>();
    runtime().RunFor(0.5f);
    popUps->HideAll();
    runtime().RunFrames(3);
    EXPECT_EQ(LiveCopies(), 0);
    popUps->Hide<SettingsPopUp>();  // none open: nothing happens
    EXPECT_FALSE(popUps->IsVisible<SettingsPopUp>());
}

TEST_F(SettingsPopUpTest, WithoutATemplateTheErrorIsLoggedAndNothingOpens) {
    popUps->popupPrefabs.clear();
    // Capturing starts before Open, because the error is logged during the opening.
    engine::LogCapture log;
    EXPECT_EQ(Open(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, PopUpSystem::MissingPrefabError));
    EXPECT_EQ(LiveCopies(), 0);
}

// Checks the switches twice, with the flags changed between two openings.
TEST_F(SettingsPopUpTest, OpenedAgainTheSwitchesShowTheFlagsAsTheyAreNow) {
    SettingsPopUp* popUp = Open();
    EXPECT_FALSE(popUp->vibrationToggle->isOn()) << "vibration starts off";
    EXPECT_TRUE(popUp->soundToggle->isOn());
    EXPECT_TRUE(popUp->musicToggle->isOn());
    EXPECT_FLOAT_EQ(popUp->soundSlider->markTransform->anchoredPosition().x, SettingsSlider::ActiveMarkX);
    EXPECT_FLOAT_EQ(popUp->vibrationSlider->markTransform->anchoredPosition().x, SettingsSlider::InactiveMarkX);
    Click(popUp->backgroundButton());
    // Lets the hide finish and the copy go, so the next Open makes a new pop-up instead of finding
    // the old one.
    runtime().RunFrames(3);

    // The flags change while no pop-up is open, so the switches can learn of it only by reading
    // the systems when they open.
    Orvo::GetSystem<orvo::SoundSystem>()->ChangeSoundStatus();
    Orvo::GetSystem<orvo::VibrationSystem>()->ChangeVibrationStatus();
    popUp = Open();
    EXPECT_TRUE(popUp->vibrationToggle->isOn());
    EXPECT_FALSE(popUp->soundToggle->isOn());
    EXPECT_TRUE(popUp->musicToggle->isOn());
    // A switch that is off shows it three ways: the mark's position, the track colour and the mark
    // colour.
    const SettingsSlider& sound = *popUp->soundSlider;
    EXPECT_FLOAT_EQ(sound.markTransform->anchoredPosition().x, SettingsSlider::InactiveMarkX);
    EXPECT_EQ(sound.background->color(), sound.inactivateBackgroundColor);
    EXPECT_EQ(sound.mark->color(), sound.inactivateMarkColor);
    EXPECT_EQ(popUp->vibrationSlider->background->color(), popUp->vibrationSlider->activeBackgroundColor);
}

TEST_F(SettingsPopUpTest, TheSwitchesFlipTheSystemsSlideTheMarkAndLog) {
    SettingsPopUp* popUp = Open();
    runtime().RunFor(0.5f);
    engine::LogCapture log;
    Click(popUp->vibrationToggle.Get());
    EXPECT_TRUE(Orvo::GetSystem<orvo::VibrationSystem>()->IsVibrationEnabled());
    EXPECT_EQ(haptics->Count(engine::HapticPreset::MediumImpact), 1) << "switching on gives one medium pulse";
    Click(popUp->vibrationToggle.Get());
    // The total is compared, so it stays at the one pulse from switching on.
    EXPECT_EQ(haptics->played().size(), 1u) << "switching off gives none";
    // Two clicks bring music back to on and leave both messages in the log, while sound gets one
    // click and ends up off.
    Click(popUp->musicToggle.Get());
    Click(popUp->musicToggle.Get());
    Click(popUp->soundToggle.Get());
    EXPECT_FALSE(Orvo::GetSystem<orvo::SoundSystem>()->IsSoundEnabled());
    EXPECT_TRUE(Orvo::GetSystem<orvo::MusicSystem>()->IsMusicEnabled());
    for (const char* line : {"Vibraiton status changed to: True", "Vibraiton status changed to: False",
                             "Music sound status changed to: False", "Music sound status changed to: True"})
        EXPECT_TRUE(log.Contains(engine::LogType::Log, line)) << line;

    const SettingsSlider& sound = *popUp->soundSlider;
    EXPECT_EQ(sound.background->color(), sound.inactivateBackgroundColor) << "colours change at once";
    // No frame has run since the click, so the mark is still at its old place although the colours
    // have changed.
    EXPECT_FLOAT_EQ(sound.markTransform->anchoredPosition().x, SettingsSlider::ActiveMarkX);
    runtime().RunFor(0.3f);
    EXPECT_FLOAT_EQ(sound.markTransform->anchoredPosition().x, SettingsSlider::InactiveMarkX) << "the mark slid";
}

TEST_F(SettingsPopUpTest, ThePrivacyButtonOpensTheProductsAddress) {
    // The address is set before the click, and the exact list comparison also proves that it is
    // opened once.
    Orvo::GetSystem<orvo::AppSystem>()->appSettings.privacyPolicyUrl = "https://example.org/privacy";
    Click(Open()->privacyPolicyButton.Get());
    EXPECT_EQ(runtime().openedUrls(), std::vector<std::string>{"https://example.org/privacy"});
}

TEST_F(SettingsPopUpTest, WithoutAnAddressThePrivacyButtonWarnsAndOpensNothing) {
    engine::LogCapture log;
    Click(Open()->privacyPolicyButton.Get());
    EXPECT_TRUE(runtime().openedUrls().empty());
    EXPECT_TRUE(
        log.Contains(engine::LogType::Warning, "No privacy-policy address is set in the application settings."));
}

// One click on each switch leaves all three flags opposite to their starting values, so a save
// that was lost would show up as a default.
TEST_F(SettingsPopUpTest, TheSwitchesSurviveARestart) {
    SettingsPopUp* popUp = Open();
    Click(popUp->soundToggle.Get());
    Click(popUp->musicToggle.Get());
    Click(popUp->vibrationToggle.Get());
    Orvo::GetSystem<orvo::SaveSystem>()->SaveAll();
    Orvo::GetSystem<orvo::SaveSystem>()->Write();
    NewProcess();
    // The systems are fetched again, since pointers taken before NewProcess belong to the previous
    // run.
    EXPECT_FALSE(Orvo::GetSystem<orvo::SoundSystem>()->IsSoundEnabled());
    EXPECT_FALSE(Orvo::GetSystem<orvo::MusicSystem>()->IsMusicEnabled());
    EXPECT_TRUE(Orvo::GetSystem<orvo::VibrationSystem>()->IsVibrationEnabled());
}

}  // namespace
