// Sent when a level is loaded and waits for its first touch; carries the state object that started.
#pragma once

#include "framework/gamestates/GameReadyState.h"
#include "framework/core/GameStateEvent.h"

namespace orvo {

class GameReadyEvent final : public GameStateEvent<GameReadyEvent, GameReadyState> {
public:
    orvo::GameReadyState* GameReadyState() const { return State(); }
};

}  // namespace orvo
