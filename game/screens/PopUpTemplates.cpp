// The settings pop-up's layout: a dimmed background that closes it, and a card with the three
// switches and the privacy-policy button.
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "framework/popups/SettingsPopUp.h"
#include "framework/popups/SettingsSlider.h"
#include "game/screens/ScreenKit.h"
#include "game/screens/ScreenLayout.h"
#include "game/screens/ScreenTemplates.h"

namespace house {
namespace {

using namespace screens;
using L = ScreenLayout;

// One row of the card: the switch's name at the left, the switch at the right. The mark stands
// on the track's right edge, so the slider's two positions put it near one end or the other.
engine::ui::Toggle* SwitchRow(engine::Transform& card, const char* name, const char* caption, float top,
                              engine::Ref<orvo::SettingsSlider>& slider) {
    engine::SceneObject* row = Place(card, name, {0.5f, 1}, {0, -top}, {L::SettingsCardSize.x - 60, 80});
    engine::ui::Text* label = Caption(row->transform(), caption, 32, L::Ink);
    label->SetAlignment(engine::ui::TextAlignment::Left);
    engine::SceneObject* track =
        Place(row->transform(), "Switch", {1, 0.5f}, {-L::SettingsTrackSize.x / 2, 0}, L::SettingsTrackSize);
    auto* background = track->AddComponent<engine::ui::Image>();
    background->SetSprite("pill");
    engine::SceneObject* mark = Place(track->transform(), "Mark", {1, 0.5f}, {0, 0}, L::SettingsMarkSize);
    auto* markImage = mark->AddComponent<engine::ui::Image>();
    markImage->SetSprite("disc");
    markImage->SetRaycastTarget(false);
    auto* drawn = track->AddComponent<orvo::SettingsSlider>();
    drawn->background = background;
    drawn->mark = markImage;
    drawn->markTransform = &RectOf(*mark);
    drawn->activeBackgroundColor = L::Go;
    drawn->inactivateBackgroundColor = L::SwitchOff;
    slider = drawn;
    Clicks(*track);
    return track->AddComponent<engine::ui::Toggle>();
}

}  // namespace

engine::Template ScreenTemplates::SettingsPopUp() {
    return engine::Template::Make<orvo::SettingsPopUp, engine::ui::RectTransform>(
        "SettingsPopUp", [](engine::SceneObject& root) {
            FillParent(root);
            root.AddComponent<engine::ui::CanvasGroup>();
            root.AddComponent<engine::ui::Image>()->SetColor(L::Dim);
            Clicks(root);
            root.AddComponent<engine::ui::Button>();
            // The contents come first among the children; a tap on the card is its own, not the
            // background's, so the card takes clicks and does nothing with them.
            engine::ui::Image* card =
                Picture(root.transform(), "Contents", {0.5f, 0.5f}, {0, 0}, L::SettingsCardSize, "panel", L::Card);
            card->SetRaycastTarget(true);
            card->sceneObject().AddComponent<engine::ui::Button>();
            Line(card->transform(), "Title", "Settings", 24, 64, 44, L::Title);
            auto* popUp = root.AddComponent<orvo::SettingsPopUp>();
            popUp->vibrationToggle =
                SwitchRow(card->transform(), "Vibration", "Vibration", 140, popUp->vibrationSlider);
            popUp->soundToggle = SwitchRow(card->transform(), "Sound", "Sound", 230, popUp->soundSlider);
            popUp->musicToggle = SwitchRow(card->transform(), "Music", "Music", 320, popUp->musicSlider);
            popUp->privacyPolicyButton =
                PillButton(card->transform(), "PrivacyPolicy", "Privacy policy", {0.5f, 0}, {0, 70}, {300, 70}, L::Bar);
        });
}

std::vector<engine::Template> ScreenTemplates::PopUps() { return {SettingsPopUp()}; }

}  // namespace house
