// Sent when the level was lost; carries the state object that started.
#pragma once

#include "framework/core/GameStateEvent.h"
#include "framework/gamestates/GameFailedState.h"

namespace orvo {

class GameFailedEvent final : public GameStateEvent<GameFailedEvent, GameFailedState> {
public:
    orvo::GameFailedState* GameState() const { return State(); }
};

}  // namespace orvo
