// Placing a window's rectangles, panels, captions and buttons.
#include "framework/windows/WindowLayout.h"

#include "engine/ui/RectTransform.h"

namespace orvo {

using engine::ui::RectOf;

// Builds window content as scene objects with rect transforms: a rectangle is made under its
// parent first, then graphics and behaviour are added to it. Panel and BuildButton start from
// Place, while Caption makes its own object and stretches it with FillParent. FillParent puts the
// anchors on the parent's corners and zeroes both size delta and position, so the rectangle
// follows the parent's size with no margin.
void WindowLayout::FillParent(engine::SceneObject& object) {
    RectOf(object).SetAnchors({0, 0}, {1, 1});
    RectOf(object).SetSizeDelta({0, 0});
    RectOf(object).SetAnchoredPosition({0, 0});
}

engine::SceneObject* WindowLayout::Place(engine::Transform& parent, const std::string& name, glm::vec2 anchor,
                                         glm::vec2 position, glm::vec2 size) {
    engine::SceneObject* object = engine::SceneObject::Create<engine::ui::RectTransform>(name, &parent);
    // With both anchors on one point the size delta is the whole size, so the rectangle stays as
    // large as asked whatever the parent measures.
    RectOf(*object).SetAnchors(anchor, anchor);
    RectOf(*object).SetSizeDelta(size);
    RectOf(*object).SetAnchoredPosition(position);
    return object;
}

engine::ui::Image* WindowLayout::Panel(engine::Transform& parent, const std::string& name, glm::vec2 anchor,
                                       glm::vec2 position, glm::vec2 size, const char* sprite, engine::Color colour) {
    auto* image = Place(parent, name, anchor, position, size)->AddComponent<engine::ui::Image>();
    image->SetSprite(sprite);
    image->SetColor(colour);
    image->SetRaycastTarget(false);
    return image;
}

engine::ui::Text* WindowLayout::Caption(engine::Transform& parent, const std::string& text, float size) {
    engine::SceneObject* object = engine::SceneObject::Create<engine::ui::RectTransform>("Caption", &parent);
    FillParent(*object);
    auto* label = object->AddComponent<engine::ui::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(engine::colors::White);
    label->SetCharacterSpacing(6);
    label->SetRaycastTarget(false);
    return label;
}

engine::ui::Button* WindowLayout::BuildButton(engine::SceneObject& window, const std::string& name, const char* caption,
                                              engine::Color colour, glm::vec2 position, glm::vec2 size) {
    engine::SceneObject* object = Place(window.transform(), name, {0.5f, 0.5f}, position, size);
    auto* image = object->AddComponent<engine::ui::Image>();
    image->SetSprite("pill");
    image->SetColor(colour);
    // The label is a child stretched over the pill and takes no touches, so a press on the words
    // is not caught by the text.
    Caption(object->transform(), caption, 40);
    return object->AddComponent<engine::ui::Button>();
}

}  // namespace orvo
