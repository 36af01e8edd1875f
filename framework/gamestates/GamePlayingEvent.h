// Sent when play began (or resumed); carries the state object that started.
#pragma once

#include "framework/core/GameStateEvent.h"
#include "framework/gamestates/GamePlayingState.h"

namespace orvo {

class GamePlayingEvent final : public GameStateEvent<GamePlayingEvent, GamePlayingState> {
public:
    orvo::GamePlayingState* GamePlayingState() const { return State(); }
};

}  // namespace orvo
