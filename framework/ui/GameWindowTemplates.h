// Templates of the four state windows: a full-screen rectangle with a canvas and a canvas group,
// the won window with its next button and the failed window with its retry button and blocker.
// Their own content is added to these builders as the screens grow.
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
