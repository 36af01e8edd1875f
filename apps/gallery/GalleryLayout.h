// Where the gallery puts things, shared by the gallery and the check of its pictures. The widgets
// stand on a 540 × 960 reference screen; in a window of that size one reference pixel is one
// screen pixel, measured from the bottom-left.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"

namespace gallery {

struct GalleryLayout {
    static constexpr glm::vec2 REFERENCE_SCREEN{540, 960};
    static constexpr int UI_LAYER = 5;

    // The main camera looks straight down at the chest, so the chest shows at the screen's middle.
    static constexpr glm::vec3 CHEST{0, 0, 0};
    static constexpr glm::vec3 CAMERA{0, 10, 0};
    static constexpr float CAMERA_SIZE = 6;  // half the height of the world the camera sees
    static constexpr engine::Color SKY{0.36f, 0.62f, 0.5f, 1};
    static constexpr engine::Color CHEST_COLOUR{0.55f, 0.3f, 0.15f, 1};

    // The coin panel, from the top-right corner; its icon sits at its left end.
    static constexpr glm::vec2 PANEL_FROM_TOP_RIGHT{-150, -70};
    // Bubbles, from the screen's middle.
    static constexpr glm::vec2 TEXT_BUBBLE{0, 170};
    static constexpr glm::vec2 EMOJI_BUBBLES[] = {{-150, -190}, {0, -230}, {150, -190}};
    // The toast's message, from the bottom middle.
    static constexpr glm::vec2 TOAST{0, 140};
    static constexpr glm::vec2 TOAST_SIZE{420, 80};
    static constexpr engine::Color TOAST_PANEL{0.16f, 0.19f, 0.24f, 0.92f};
};

}  // namespace gallery
