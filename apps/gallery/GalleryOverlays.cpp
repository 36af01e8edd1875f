// The layouts of the gallery's static canvas, settings pop-up and tap hand.
#include "GalleryOverlays.h"

#include <optional>

#include "GalleryLayout.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeAreaFitter.h"
#include "engine/ui/Toggle.h"
#include "framework/popups/SettingsPopUp.h"
#include "framework/popups/SettingsSlider.h"
#include "framework/tutorial/TapHandTutorial.h"
#include "framework/ui/StaticMainCanvas.h"
#include "framework/windows/WindowLayout.h"

namespace gallery {
namespace {

using L = GalleryLayout;
using W = orvo::WindowLayout;

// Over the widgets and the toast.
constexpr int kStaticCanvasOrder = 30;

// A picture that takes clicks when asked to.
engine::ui::Image* Picture(engine::Transform& parent, const char* name, glm::vec2 at, glm::vec2 size,
                           const char* sprite, engine::Color colour) {
    // The place is anchored at the parent's middle, so `at` is an offset from there: {0, 0}
    // centres the picture. The image is returned so the caller can still set what differs between
    // pictures, such as whether it catches taps.
    auto* image = W::Place(parent, name, {0.5f, 0.5f}, at, size)->AddComponent<engine::ui::Image>();
    image->SetSprite(sprite);
    image->SetColor(colour);
    return image;
}

// One row of the card: the switch's name at the left, the switch at the right; the mark stands
// on the track's right edge, so the slider's two places put it near one end or the other.
engine::ui::Toggle* SwitchRow(engine::Transform& card, const char* caption, int row,
                              engine::Ref<orvo::SettingsSlider>& slider) {
    // Rows count downwards: row 0 stands at SETTINGS_FIRST_ROW_Y and row 2 two steps below it. The
    // row is the card's width less 60, so the caption and the track keep clear of the card's
    // edges.
    engine::SceneObject* place = W::Place(card, caption, {0.5f, 0.5f},
                                          {0, L::SETTINGS_FIRST_ROW_Y - static_cast<float>(row) * L::SETTINGS_ROW_STEP},
                                          {L::SETTINGS_CARD.x - 60, 80});
    engine::ui::Text* label = W::Caption(place->transform(), caption, 32);
    label->SetColor(W::INK);
    label->SetAlignment(engine::ui::TextAlignment::Left);
    engine::ui::Image* track =
        Picture(place->transform(), "Switch", {L::SETTINGS_TRACK_X, 0}, L::SETTINGS_TRACK, "pill", L::SWITCH_OFF);
    // The track is the part of the switch that takes the tap, because the Toggle is added to this
    // same object below. The mark lies over the track, so it is left out of raycasts and a tap on
    // it still lands on the track.
    track->SetRaycastTarget(true);
    engine::SceneObject* mark = W::Place(track->transform(), "Mark", {1, 0.5f}, {0, 0}, L::SETTINGS_MARK);
    auto* markImage = mark->AddComponent<engine::ui::Image>();
    markImage->SetSprite("disc");
    markImage->SetRaycastTarget(false);
    // The slider component only draws the switch's state, so it is given the parts it moves and
    // recolours. Its inactive colour is the one the track was created with, so a switch that has
    // not been touched already looks off.
    auto* drawn = track->sceneObject().AddComponent<orvo::SettingsSlider>();
    drawn->background = track;
    drawn->mark = markImage;
    drawn->markTransform = &engine::ui::RectOf(*mark);
    drawn->activeBackgroundColor = L::SWITCH_ON;
    drawn->inactivateBackgroundColor = L::SWITCH_OFF;
    // The row yields two components: the slider goes out through the reference and the toggle
    // through the return value. One call therefore fills both of the pop-up's fields for a row,
    // and they cannot end up pointing at different rows.
    slider = drawn;
    return track->sceneObject().AddComponent<engine::ui::Toggle>();
}

}  // namespace

// BuildWindow has to run first, because the root's Canvas is fetched right after it and used
// without a null check. The order of 30 is compared with the toast's canvas, which has 20;
// lowering it to 20 or less would lose the pop-ups' place above the toast.
engine::Template GalleryOverlays::StaticCanvas() {
    return engine::Template::Make<orvo::StaticMainCanvas, engine::ui::RectTransform>(
        "StaticMainCanvas", [](engine::SceneObject& root) {
            W::BuildWindow<orvo::StaticMainCanvas>(root);
            root.GetComponent<engine::ui::Canvas>()->SetSortingOrder(kStaticCanvasOrder);
            // The safe area is a child and not the root itself, so the canvas keeps the whole
            // window while the fitter works on this inner rectangle alone.
            engine::SceneObject* safe =
                engine::SceneObject::Create<engine::ui::RectTransform>("SafeArea", &root.transform());
            W::FillParent(*safe);
            safe->AddComponent<engine::ui::SafeAreaFitter>();
        });
}

// The tree is built from the back to the front: a dimmed root over the whole parent, the card on
// it, then the title, rows and button on the card. The root's CanvasGroup and Button are not
// passed to SettingsPopUp through a field here; they are already on the object when that component
// is added.
engine::Template GalleryOverlays::SettingsPopUp() {
    return engine::Template::Make<orvo::SettingsPopUp, engine::ui::RectTransform>(
        "SettingsPopUp", [](engine::SceneObject& root) {
            W::FillParent(root);
            root.AddComponent<engine::ui::CanvasGroup>();
            auto* dim = root.AddComponent<engine::ui::Image>();
            dim->SetColor(L::DIM);
            // The dim picture covers the whole parent and catches taps beside the card, which go
            // to the root's Button instead of to whatever lies underneath.
            dim->SetRaycastTarget(true);
            root.AddComponent<engine::ui::Button>();
            // The contents come first among the children; a tap on the card is the card's own,
            // not the background's that closes the pop-up.
            engine::ui::Image* card = Picture(root.transform(), "Contents", {0, 0}, L::SETTINGS_CARD, "panel", W::CARD);
            card->SetRaycastTarget(true);
            card->sceneObject().AddComponent<engine::ui::Button>();
            engine::SceneObject* title =
                W::Place(card->transform(), "Title", {0.5f, 1}, {0, -60}, {L::SETTINGS_CARD.x - 60, 60});
            W::Caption(title->transform(), "Settings", 44)->SetColor(W::INK);
            auto* popUp = root.AddComponent<orvo::SettingsPopUp>();
            popUp->vibrationToggle = SwitchRow(card->transform(), "Vibration", 0, popUp->vibrationSlider);
            popUp->soundToggle = SwitchRow(card->transform(), "Sound", 1, popUp->soundSlider);
            popUp->musicToggle = SwitchRow(card->transform(), "Music", 2, popUp->musicSlider);
            // Half the card's height down from its middle is the bottom edge, and 70 is added to
            // come back up. On a card 600 high, for example, y would be -300 + 70 = -230.
            popUp->privacyPolicyButton = W::BuildButton(card->sceneObject(), "PrivacyPolicy", "Privacy policy", W::BAR,
                                                        {0, -L::SETTINGS_CARD.y / 2 + 70}, {300, 70});
        });
}

engine::Template GalleryOverlays::TapHand() {
    return engine::Template::Make<orvo::TapHandTutorial,
                                  engine::ui::RectTransform>("TapHandTutorial", [](engine::SceneObject& root) {
        W::FillParent(root);
        root.AddComponent<engine::ui::CanvasGroup>()->SetInteractable(false);
        // The panel has no size and serves as a single point. The ring and the hand both sit at
        // its {0, 0}, so moving the panel carries the two together and keeps the fingertip at the
        // ring's centre.
        engine::SceneObject* panel = W::Place(root.transform(), "HandPanel", {0.5f, 0.5f}, {0, 0}, {0, 0});
        engine::ui::Image* ring = Picture(panel->transform(), "TapRing", {0, 0}, L::RING, "ring", L::RING_COLOUR);
        engine::ui::Image* hand = Picture(panel->transform(), "Hand", {0, 0}, L::HAND, "hand", engine::colors::White);
        // The fingertip of the picture: the hand presses and scales about it.
        engine::ui::RectOf(hand->sceneObject()).SetPivot(L::HAND_TIP);
        auto* tap = root.AddComponent<orvo::TapHandTutorial>();
        // The fields come in pairs that must name the same object: the hand* image and rectangle
        // belong to the hand, the tap* ones to the ring.
        tap->handImage = hand;
        tap->handRectTransform = &engine::ui::RectOf(hand->sceneObject());
        tap->handPanel = &engine::ui::RectOf(*panel);
        tap->tapRectTransform = &engine::ui::RectOf(ring->sceneObject());
        tap->tapImage = ring;
        // The target is a function giving a world point, not a screen position. It captures
        // nothing, so it can outlive this builder. Here it gives the chest's place, {0, 0, 0},
        // which the main camera shows at the middle of the screen.
        tap->targetWorldPoint = [] { return std::optional<glm::vec3>(L::CHEST); };
    });
}

}  // namespace gallery
