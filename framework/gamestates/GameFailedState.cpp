// GameFailedState's event and window.
#include "framework/gamestates/GameFailedState.h"

#include "framework/gamestates/GameFailedEvent.h"
#include "framework/ui/GameFailedWindow.h"

namespace orvo {

// Starting the state sends GameFailedEvent with this object as payload, then shows
// GameFailedWindow; stopping it hides and deactivates that window.
void GameFailedState::InvokeStateStartEvent() { GameFailedEvent::Create(this).Send(); }

void GameFailedState::OnStateStart() { ShowWindow<GameFailedWindow>(); }

void GameFailedState::OnStateStop() { HideWindow<GameFailedWindow>(); }

}  // namespace orvo
