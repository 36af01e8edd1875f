// What a pointer notification tells its receiver: which pointer, where it is and where it went
// down (pixels, origin bottom-left), the element under it and the object that took the press.
#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine::ui {

struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0};
    glm::vec2 pressPosition{0};
    // The object of the top-most element under the pointer now; null over no element.
    engine::Ref<engine::SceneObject> hitObject;
    // The object that took the pointer-down: its click receiver, or else its down receiver.
    engine::Ref<engine::SceneObject> pressObject;
};

}  // namespace engine::ui
