// Templates of the four state windows, each a full-screen rectangle with a canvas (laid out for a
// 540 × 960 reference screen) and a canvas group: the main menu's title card, the game-play
// window's level bar, the won window's card ("Well done!", the level just finished) and "Next"
// button, the failed window's card ("Time's up!", the level) with its "Retry" button and blocker.
// Panels and labels let touches through; only the buttons take them.
//
//   GameWindowTemplates::AddTo(*Orvo::GetSystem<WindowSystem>());   // before the first state starts
#pragma once

#include "engine/scene/Template.h"

namespace orvo {

class WindowSystem;

class GameWindowTemplates {
public:
    static engine::Template MainMenu();
    static engine::Template GamePlay();
    static engine::Template GameWon();
    static engine::Template GameFailed();
    // Appends the four to the system's windowPrefabs.
    static void AddTo(WindowSystem& windows);
};

}  // namespace orvo
