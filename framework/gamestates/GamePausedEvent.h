// Sent when play was paused; carries the state object that started.
#pragma once

#include "framework/core/GameStateEvent.h"
#include "framework/gamestates/GamePausedState.h"

namespace orvo {

class GamePausedEvent final : public GameStateEvent<GamePausedEvent, GamePausedState> {
public:
    orvo::GamePausedState* GameState() const { return State(); }
};

}  // namespace orvo
