// Placing a line of text across its parent.
#include "framework/ui/LineLabel.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace orvo {

// Builds a child object stretched along the parent's top edge and puts the text on it.
engine::ui::Text* LineLabel(engine::Transform& parent, const std::string& name, const std::string& text, float top,
                            float height, float size, engine::Color colour) {
    engine::SceneObject* object = engine::SceneObject::Create<engine::ui::RectTransform>(name, &parent);
    engine::ui::RectTransform& rect = engine::ui::RectOf(*object);
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    // The anchors span the parent's width, so x is added to that width: a parent 300 wide gives
    // 276, and the centred pivot leaves 12 on either side.
    rect.SetSizeDelta({-24, height});
    // Up is positive, so the distance down is negated.
    rect.SetAnchoredPosition({0, -top});
    auto* label = object->AddComponent<engine::ui::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(colour);
    label->SetRaycastTarget(false);
    return label;
}

}  // namespace orvo
