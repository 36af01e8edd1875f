// Colour helpers.
#pragma once

#include "engine/core/Color.h"

namespace orvo {

// Returns a copy with another alpha; the colour passed in stays unchanged.
class ColorExtentions {
public:
    static engine::Color SetAlpha(engine::Color color, float alphaValue) {
        return {color.r, color.g, color.b, alphaValue};
    }
};

}  // namespace orvo
