// Sent when play began (or resumed); carries the state object that started.
#pragma once

#include "framework/gamestates/GamePlayingState.h"
#include "framework/core/GameStateEvent.h"

namespace orvo {

class GamePlayingEvent final : public GameStateEvent<GamePlayingEvent, GamePlayingState> {
public:
    orvo::GamePlayingState* GamePlayingState() const { return State(); }
};

}  // namespace orvo
