// Sent when the level was won; carries the state object that started.
#pragma once

#include "framework/gamestates/GameWonState.h"
#include "framework/gamestates/GameStateEvent.h"

namespace orvo {

class GameWonEvent final : public GameStateEvent<GameWonEvent, GameWonState> {
public:
    orvo::GameWonState* GameState() const { return State(); }
};

}  // namespace orvo
