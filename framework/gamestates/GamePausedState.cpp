// GamePausedState: its event.
#include "framework/gamestates/GamePausedState.h"

#include "framework/gamestates/GamePausedEvent.h"

namespace orvo {

void GamePausedState::InvokeStateStartEvent() { GamePausedEvent::Create(this).Send(); }

}  // namespace orvo
