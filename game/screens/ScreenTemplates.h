// The game's screens as layout data: the templates of the four state windows, the toast, the
// static canvas (with the finger cursor) and the opening loader, all inside the safe area
// (ScreenLayout.h has the numbers). Laid out for a 540 × 960 portrait reference screen; they read
// at 540 × 960, at 1080 × 1920 and in landscape.
//
//   main menu   the game's title and a play button
//   game play   the level panel (this level and the next), a restart and a settings button
//   won         a dim vignette, the "Well done!" card with the level just finished, confetti, Next
//   failed      a dim vignette, the "Time's up!" card, a clock, Retry (and a blocker while it loads)
//   toast       a dark pill with one line that rises from below its place
#pragma once

#include <vector>

#include "engine/render/ParticleEffect.h"
#include "engine/scene/Template.h"

namespace house {

class ScreenTemplates {
public:
    static engine::Template MainMenu();
    static engine::Template GamePlay();
    static engine::Template GameWon();
    static engine::Template GameFailed();
    static engine::Template Toast();
    // The window templates the window system makes windows from, in that order.
    static std::vector<engine::Template> Windows();

    // The settings pop-up: vibration, sound and music switches and the privacy-policy button.
    static engine::Template SettingsPopUp();
    // The pop-up templates the pop-up system makes pop-ups from.
    static std::vector<engine::Template> PopUps();

    // The permanent canvas with the safe-area panel and the finger cursor, shown or not.
    static engine::Template StaticCanvas(bool fingerCursor);
    // The hand tutorials of the first levels (slide, tap), for the tutorial system.
    static std::vector<engine::Template> HandTutorials();
    // The opening loader, over everything until the first game scene has loaded.
    static engine::Template OpeningLoader();

    // The won window's confetti: a burst from above the card, then a steady fall, in canvas units.
    static engine::ParticleEffectSettings Confetti();
};

}  // namespace house
