// The desktop cards' builders.
#include "framework/publishing/DesktopCardKit.h"

#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace orvo::desktopcard {
namespace {

// The cast is unchecked: it holds only for objects created with a RectTransform as their
// transform, as Centred and Overlay do.
engine::ui::RectTransform& RectOf(engine::SceneObject& object) {
    return static_cast<engine::ui::RectTransform&>(object.transform());
}

// Both anchors sit on the parent's centre, so position is an offset from that centre and the size
// delta is the object's full size, whatever the parent measures.
engine::SceneObject* Centred(engine::Transform& parent, const std::string& name, glm::vec2 position, glm::vec2 size) {
    engine::SceneObject* object = engine::SceneObject::Create<engine::ui::RectTransform>(name, &parent);
    RectOf(*object).SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    RectOf(*object).SetSizeDelta(size);
    RectOf(*object).SetAnchoredPosition(position);
    return object;
}

}  // namespace

engine::SceneObject* Overlay(const std::string& name, engine::Color backdrop) {
    engine::SceneObject* root = engine::SceneObject::Create<engine::ui::RectTransform>(name);
    // Anchors on opposite corners with a zero size delta stretch the root over the whole area, so
    // it follows the window's size.
    RectOf(*root).SetAnchors({0, 0}, {1, 1});
    RectOf(*root).SetSizeDelta({0, 0});
    auto* canvas = root->AddComponent<engine::ui::Canvas>();
    canvas->SetReferenceResolution(ReferenceScreen, 0.5f);
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(SortingOrder);
    // This image fills the root, so it both paints the backdrop and catches the touches that miss
    // the button in front of it.
    root->AddComponent<engine::ui::Image>()->SetColor(backdrop);
    engine::KeepAcrossScenes(root);
    return root;
}

// The image gives the panel its colour and also a surface to touch, which is why Button builds on
// it.
engine::SceneObject* Panel(engine::Transform& parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                           engine::Color colour) {
    engine::SceneObject* panel = Centred(parent, name, position, size);
    auto* image = panel->AddComponent<engine::ui::Image>();
    image->SetColor(colour);
    return panel;
}

// The box is 480 units wide, inside the 540 of the reference screen, and 1.6 times the font size
// high: 64 for size 40. Raycasts are turned off so that a tap on a caption reaches the button
// beneath it.
engine::ui::Text* Label(engine::Transform& parent, const std::string& name, const std::string& text, glm::vec2 position,
                        float size, engine::Color colour) {
    auto* label = Centred(parent, name, position, {480, size * 1.6f})->AddComponent<engine::ui::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(colour);
    label->SetRaycastTarget(false);
    return label;
}

// The caption's size follows the button's height: 80 gives a font size of 36 in a box 57.6 high.
// The box may be wider than the button, but as a label it takes no touches.
engine::ui::Button* Button(engine::Transform& parent, const std::string& name, const std::string& caption,
                           glm::vec2 position, glm::vec2 size, engine::Color colour) {
    engine::SceneObject* object = Panel(parent, name, position, size, colour);
    Label(object->transform(), "Caption", caption, {0, 0}, size.y * 0.45f, engine::colors::White);
    return object->AddComponent<engine::ui::Button>();
}

}  // namespace orvo::desktopcard
