// A line of text laid across a window or card, the way every card's titles and hints are placed.
#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"

namespace orvo {

// A label across its parent, 12 units in from either side, `top` below the parent's top edge and
// `height` tall; it takes no touches, so a card's text never hides a touch from what is under it.
engine::ui::Text* LineLabel(engine::Transform& parent, const std::string& name, const std::string& text, float top,
                            float height, float size, engine::Color colour);

}  // namespace orvo
