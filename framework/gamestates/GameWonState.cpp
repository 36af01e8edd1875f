// GameWonState's event and window.
#include "framework/gamestates/GameWonState.h"

#include "framework/levels/GameWonEvent.h"
#include "framework/ui/GameWonWindow.h"

namespace orvo {

// Starting the state sends GameWonEvent with this object as payload, then shows GameWonWindow;
// stopping it hides and deactivates that window.
void GameWonState::InvokeStateStartEvent() { GameWonEvent::Create(this).Send(); }

void GameWonState::OnStateStart() { ShowWindow<GameWonWindow>(); }

void GameWonState::OnStateStop() { HideWindow<GameWonWindow>(); }

}  // namespace orvo
