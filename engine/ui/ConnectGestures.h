// Joins the gesture service to the UI's pointer routing: a finger touching down decides whether
// it is over the user interface by the router's hit test, and every finger's down and up reach
// the router, so buttons are pressed and clicked by real touches. Call it once at start-up and
// again after a process reset (which clears the gesture listeners); calling it while connected
// changes nothing.
#pragma once

namespace engine::ui {

void ConnectGestures();
// Undoes ConnectGestures: no touch is over the user interface and the router hears no finger.
void DisconnectGestures();

}  // namespace engine::ui
