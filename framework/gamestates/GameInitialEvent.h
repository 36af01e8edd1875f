// Sent when the game entered its initial state (the main menu); carries the state object that started.
#pragma once

#include "framework/core/GameStateEvent.h"
#include "framework/gamestates/GameInitialState.h"

namespace orvo {

class GameInitialEvent final : public GameStateEvent<GameInitialEvent, GameInitialState> {
public:
    orvo::GameInitialState* GameInitialState() const { return State(); }
};

}  // namespace orvo
