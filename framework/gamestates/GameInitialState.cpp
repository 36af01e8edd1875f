// GameInitialState's event and window.
#include "framework/gamestates/GameInitialState.h"

#include "framework/gamestates/GameInitialEvent.h"
#include "framework/ui/MainMenuWindow.h"

namespace orvo {

// Starting the state sends GameInitialEvent with this object as payload, then shows
// MainMenuWindow; stopping it hides and deactivates that window.
void GameInitialState::InvokeStateStartEvent() { GameInitialEvent::Create(this).Send(); }

void GameInitialState::OnStateStart() { ShowWindow<MainMenuWindow>(); }

void GameInitialState::OnStateStop() { HideWindow<MainMenuWindow>(); }

}  // namespace orvo
