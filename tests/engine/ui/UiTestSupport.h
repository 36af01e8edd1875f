// Small builders for UI tests: canvases, rectangles and buttons placed by anchored position.
#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace ui_test {

inline engine::ui::Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
    engine::SceneObject* object = engine::SceneObject::Create<engine::ui::RectTransform>(name);
    auto* canvas = object->AddComponent<engine::ui::Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    return canvas;
}

// A rectangle with point anchors at the parent's centre: its pivot stands at anchored position.
inline engine::SceneObject* MakeRect(const std::string& name, engine::Transform& parent, glm::vec2 anchored,
                                     glm::vec2 size) {
    engine::SceneObject* object = engine::SceneObject::Create<engine::ui::RectTransform>(name, &parent);
    engine::ui::RectOf(*object).SetSizeDelta(size);
    engine::ui::RectOf(*object).SetAnchoredPosition(anchored);
    return object;
}

inline engine::SceneObject* MakeImage(const std::string& name, engine::Transform& parent, glm::vec2 anchored,
                                      glm::vec2 size) {
    engine::SceneObject* object = MakeRect(name, parent, anchored, size);
    object->AddComponent<engine::ui::Image>();
    return object;
}

// A button with its picture; clicks (when given) counts its clicks.
inline engine::ui::Button* MakeButton(const std::string& name, engine::Transform& parent, glm::vec2 anchored,
                                      glm::vec2 size, int* clicks) {
    engine::SceneObject* object = MakeImage(name, parent, anchored, size);
    auto* button = object->AddComponent<engine::ui::Button>();
    if (clicks) button->onClick.AddListener([clicks] { ++*clicks; });
    return button;
}

}  // namespace ui_test
