// Builders for the desktop services' cards: an overlay canvas above every window that takes all
// touches, a panel, labels and buttons, in 540 × 960 reference units.
#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace orvo::desktopcard {

inline constexpr glm::vec2 ReferenceScreen{540, 960};
// Above the loading window (1000) and every other window.
inline constexpr int SortingOrder = 5000;

// A root canvas over the whole screen with a backdrop of that colour that catches every touch,
// kept across scene changes.
engine::SceneObject* Overlay(const std::string& name, engine::Color backdrop);
engine::SceneObject* Panel(engine::Transform& parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                           engine::Color colour);
engine::ui::Text* Label(engine::Transform& parent, const std::string& name, const std::string& text, glm::vec2 position,
                        float size, engine::Color colour);
engine::ui::Button* Button(engine::Transform& parent, const std::string& name, const std::string& caption,
                           glm::vec2 position, glm::vec2 size, engine::Color colour);

}  // namespace orvo::desktopcard
