// The small builders the game's screen templates are made of: full-screen rectangles, the safe
// area, panels, labels and buttons placed by anchor and offset, in reference-screen units.
#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace house::screens {

engine::ui::RectTransform& RectOf(engine::SceneObject& object);

// Stretches the object's rectangle over its parent's.
void FillParent(engine::SceneObject& object);
engine::SceneObject* FullScreen(const std::string& name, engine::Transform& parent);
// A full-screen rectangle whose anchors follow the device's safe area.
engine::SceneObject* SafeArea(engine::Transform& parent);
// A window's root: full screen, a canvas for the reference screen at the sorting order, a canvas
// group.
void ScreenRoot(engine::SceneObject& root, int sortingOrder);

// A rectangle whose pivot stands `position` from the anchor point of its parent (fractions).
engine::SceneObject* Place(engine::Transform& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                           glm::vec2 size);
// A picture that only shows: touches go through it.
engine::ui::Image* Picture(engine::Transform& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                           glm::vec2 size, const std::string& sprite, engine::Color colour);
// A line of text across its parent, `top` below the parent's top edge and `height` tall.
engine::ui::Text* Line(engine::Transform& parent, const std::string& name, const std::string& text, float top,
                       float height, float size, engine::Color colour);
// Text that fills its parent, centred.
engine::ui::Text* Caption(engine::Transform& parent, const std::string& text, float size, engine::Color colour);
// The object clicks through the sound system when it is clicked (the sound system's button
// click, as it is when the object is made; nothing when the sound system has none).
void Clicks(engine::SceneObject& object);
// A pressable pill with a caption that squashes while held (AnimatedButton) and clicks.
engine::ui::Button* PillButton(engine::Transform& parent, const std::string& name, const std::string& caption,
                               glm::vec2 anchor, glm::vec2 position, glm::vec2 size, engine::Color colour);

}  // namespace house::screens
