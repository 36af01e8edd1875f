// Screen builders.
#include "game/screens/ScreenKit.h"

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/SafeAreaFitter.h"
#include "framework/audio/SoundSystem.h"
#include "framework/audio/UiSoundComponent.h"
#include "framework/core/Orvo.h"
#include "framework/ui/AnimatedButton.h"
#include "framework/ui/LineLabel.h"
#include "game/screens/ScreenLayout.h"

namespace house {

// Works out the canvas scale for a screen size and builds the rectangles, pictures, labels and
// buttons that the screen templates are put together from. FullScreen stretches a new object over
// its parent, and Place pins one of a fixed size to a single anchor point. SafeArea and Caption
// start from the first, Picture and PillButton from the second, and then add their components.
// Builders return what they made, so a caller can use it as the next parent or wire it into a
// component.
float ScreenLayout::Scale(glm::vec2 screen) {
    // Written as a negation so that a NaN size also gives 1, as do zero and negative sizes, which
    // have no finite logarithm.
    if (!(screen.x >= 1 && screen.y >= 1)) return 1;
    // Averaging the logarithms gives the geometric mean: 1080 × 1920 has ratios 2 and 2 and scales
    // by 2, while 1080 × 960 has 2 and 1 and scales by about 1.41.
    return std::exp2((1 - MatchWidthOrHeight) * std::log2(screen.x / ReferenceScreen.x) +
                     MatchWidthOrHeight * std::log2(screen.y / ReferenceScreen.y));
}

}  // namespace house

namespace house::screens {

engine::ui::RectTransform& RectOf(engine::SceneObject& object) {
    // The cast is unchecked, so the object must have been created with a RectTransform, as
    // FullScreen and Place do.
    return static_cast<engine::ui::RectTransform&>(object.transform());
}

void FillParent(engine::SceneObject& object) {
    RectOf(object).SetAnchors({0, 0}, {1, 1});
    // With the anchors spread over the parent, the size delta is the difference from the parent's
    // size, so zero means exactly as large.
    RectOf(object).SetSizeDelta({0, 0});
    RectOf(object).SetAnchoredPosition({0, 0});
}

engine::SceneObject* FullScreen(const std::string& name, engine::Transform& parent) {
    engine::SceneObject* object = engine::SceneObject::Create<engine::ui::RectTransform>(name, &parent);
    FillParent(*object);
    return object;
}

engine::SceneObject* SafeArea(engine::Transform& parent) {
    engine::SceneObject* safe = FullScreen("SafeArea", parent);
    safe->AddComponent<engine::ui::SafeAreaFitter>();
    return safe;
}

void ScreenRoot(engine::SceneObject& root, int sortingOrder) {
    FillParent(root);
    auto* canvas = root.AddComponent<engine::ui::Canvas>();
    // These are the constants ScreenLayout::Scale computes with; the two must agree for its result
    // to match the canvas.
    canvas->SetReferenceResolution(ScreenLayout::ReferenceScreen, ScreenLayout::MatchWidthOrHeight);
    canvas->SetSortingOrder(sortingOrder);
    root.AddComponent<engine::ui::CanvasGroup>();
}

engine::SceneObject* Place(engine::Transform& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                           glm::vec2 size) {
    engine::SceneObject* object = engine::SceneObject::Create<engine::ui::RectTransform>(name, &parent);
    // Both anchors on one point make the size delta the rectangle's own size, whatever the parent
    // measures.
    RectOf(*object).SetAnchors(anchor, anchor);
    RectOf(*object).SetSizeDelta(size);
    RectOf(*object).SetAnchoredPosition(position);
    return object;
}

engine::ui::Image* Picture(engine::Transform& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                           glm::vec2 size, const std::string& sprite, engine::Color colour) {
    auto* image = Place(parent, name, anchor, position, size)->AddComponent<engine::ui::Image>();
    image->SetSprite(sprite);
    image->SetColor(colour);
    image->SetRaycastTarget(false);
    return image;
}

engine::ui::Text* Line(engine::Transform& parent, const std::string& name, const std::string& text, float top,
                       float height, float size, engine::Color colour) {
    return orvo::LineLabel(parent, name, text, top, height, size, colour);
}

engine::ui::Text* Caption(engine::Transform& parent, const std::string& text, float size, engine::Color colour) {
    engine::SceneObject* object = FullScreen("Caption", parent);
    auto* label = object->AddComponent<engine::ui::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(colour);
    label->SetRaycastTarget(false);
    return label;
}

engine::ui::Button* PillButton(engine::Transform& parent, const std::string& name, const std::string& caption,
                               glm::vec2 anchor, glm::vec2 position, glm::vec2 size, engine::Color colour) {
    engine::SceneObject* object = Place(parent, name, anchor, position, size);
    auto* image = object->AddComponent<engine::ui::Image>();
    image->SetSprite("pill");
    image->SetColor(colour);
    // The font size follows the pill's height: a 70-unit button gets 31.5.
    Caption(object->transform(), caption, size.y * 0.45f, engine::colors::White)->SetCharacterSpacing(6);
    object->AddComponent<orvo::AnimatedButton>();
    Clicks(*object);
    return object->AddComponent<engine::ui::Button>();
}

// guide: click-sound
void Clicks(engine::SceneObject& object) {
    const orvo::Sound* click =
        orvo::Orvo::GetSystem<orvo::SoundSystem>()->GetSoundData({}, orvo::SoundType::ButtonClick);
    if (click) object.AddComponent<orvo::UiSoundComponent>(*click);
}
// guide: end click-sound

}  // namespace house::screens
