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
    // The settings button mirrors the restart button in the top-left corner.
    static constexpr glm::vec2 SettingsButtonInset{48, 52};
    static constexpr float SettingsButtonSize = 64;

    // The settings pop-up's card; each switch is a track with a mark that slides 70 units.
    static constexpr glm::vec2 SettingsCardSize{440, 500};
    static constexpr glm::vec2 SettingsTrackSize{150, 70};
    static constexpr glm::vec2 SettingsMarkSize{60, 60};

    // The toast's message: centred, its middle this far above the safe area's bottom.
    static constexpr float ToastBottom = 330;
    static constexpr glm::vec2 ToastSize{440, 64};

    // The tutorials' hand (its fingertip, as a fraction of the picture, is where it points) and
    // the ring that grows under the tip at a tap.
    static constexpr glm::vec2 TutorialHandSize{78, 104};
    static constexpr glm::vec2 TutorialHandTip{0.29f, 0.95f};
    static constexpr glm::vec2 TutorialRingSize{96, 96};
    static constexpr engine::Color TutorialRing{1, 1, 1, 0.9f};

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
    static constexpr engine::Color Dim{0, 0, 0, 0.55f};
    static constexpr engine::Color SwitchOff{0.62f, 0.64f, 0.68f, 1};

    // The canvas scale on a screen of this many pixels.
    static float Scale(glm::vec2 screen);
};

}  // namespace house
