// Label settings.
#include "engine/ui/Text.h"

#include <stdexcept>

namespace engine::ui {

// Rejects sizes not above zero; the negated test catches NaN too.
void Text::SetFontSize(float size) {
    if (!(size > 0)) throw std::invalid_argument("Text font size must be above zero");
    _fontSize = size;
}

}  // namespace engine::ui
