// Sent when a level is loaded and waits for its first touch; carries the state object that started.
#pragma once

#include "framework/core/GameStateEvent.h"
#include "framework/gamestates/GameReadyState.h"

namespace orvo {

class GameReadyEvent final : public GameStateEvent<GameReadyEvent, GameReadyState> {
public:
    orvo::GameReadyState* GameReadyState() const { return State(); }
};

}  // namespace orvo
