// Where the game's screens put their parts, in the units of the 540 × 960 portrait reference
// screen they are laid out for; on other screens a canvas scales them by the geometric mean of the
// width and height ratios. Everything but the full-screen backgrounds stands inside the safe area:
// cards hang from its top edge, buttons stand on its bottom edge. The picture checks read these
// numbers to find the parts on the screen.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Color.h"

namespace house {

struct ScreenLayout {
    static constexpr glm::vec2 ReferenceScreen{540, 960};
    static constexpr float MatchWidthOrHeight = 0.5f;

    // Result cards (won, failed): centred, their top edge this far below the safe area's top.
    static constexpr float ResultCardTop = 45;
    static constexpr glm::vec2 ResultCardSize{440, 170};
    // Result buttons (next, retry): centred, their middle this far above the safe area's bottom.
    static constexpr float ResultButtonBottom = 230;
    static constexpr glm::vec2 ResultButtonSize{260, 88};
    // The confetti's emitter, below the safe area's top.
    static constexpr float ConfettiTop = 60;

    // The level panel while playing: centred, its middle this far below the safe area's top.
    static constexpr float LevelPanelTop = 52;
    static constexpr glm::vec2 LevelPanelSize{280, 64};
    // The restart button: its middle this far in from the safe area's top-right corner.
    static constexpr glm::vec2 RestartButtonInset{48, 52};
    static constexpr float RestartButtonSize = 64;

    // The toast's message: centred, its middle this far above the safe area's bottom.
    static constexpr float ToastBottom = 330;
    static constexpr glm::vec2 ToastSize{440, 64};

    // The opening loader's bar: centred, its middle this far below the safe area's middle.
    static constexpr float LoaderBarBelowMiddle = 140;
    static constexpr glm::vec2 LoaderBarSize{360, 26};

    static constexpr engine::Color Ink{0.16f, 0.19f, 0.24f, 1};
    static constexpr engine::Color Card{1, 1, 1, 0.94f};
    static constexpr engine::Color Bar{0.15f, 0.2f, 0.28f, 0.88f};
    static constexpr engine::Color Go{0.3f, 0.68f, 0.33f, 1};
    static constexpr engine::Color Retry{0.94f, 0.55f, 0.18f, 1};
    static constexpr engine::Color Title{0.55f, 0.29f, 0.23f, 1};
    static constexpr engine::Color LoaderSky{0.45f, 0.66f, 0.82f, 1};
    static constexpr engine::Color ToastPanel{0.12f, 0.15f, 0.2f, 0.9f};

    // The canvas scale on a screen of this many pixels.
    static float Scale(glm::vec2 screen);
};

}  // namespace house
