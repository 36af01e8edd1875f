// GamePlayingState's event and window.
#include "framework/gamestates/GamePlayingState.h"

#include "framework/gamestates/GamePlayingEndEvent.h"
#include "framework/gamestates/GamePlayingEvent.h"
#include "framework/ui/GamePlayWindow.h"

namespace orvo {

// Starting the state sends GamePlayingEvent and then shows GamePlayWindow; stopping it sends
// GamePlayingEndEvent while that window has not yet been told to disappear.
void GamePlayingState::InvokeStateStartEvent() { GamePlayingEvent::Create(this).Send(); }

void GamePlayingState::OnStateStart() { ShowWindow<GamePlayWindow>(); }

void GamePlayingState::OnStateStop() {
    GamePlayingEndEvent::Create().Send();
    HideWindow<GamePlayWindow>();
}

}  // namespace orvo
