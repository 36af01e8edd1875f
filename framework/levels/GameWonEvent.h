// Sent when the level was won; carries the state object that started. The game-state machine
// sends it and the level system counts the win, so it sits with the levels, below the states.
#pragma once

#include "framework/core/GameStateEvent.h"

namespace orvo {

class GameWonState;

class GameWonEvent final : public GameStateEvent<GameWonEvent, GameWonState> {
public:
    orvo::GameWonState* GameState() const { return State(); }
};

}  // namespace orvo
