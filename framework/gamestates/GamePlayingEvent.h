// Sent when play began (or resumed); carries the state object that started.
#pragma once

#include "framework/core/CustomEvent.h"
#include "framework/gamestates/GamePlayingState.h"

namespace orvo {

class GamePlayingEvent final : public CustomEvent<GamePlayingEvent> {
public:
    static GamePlayingEvent Create(orvo::GamePlayingState* state) {
        GamePlayingEvent e;
        e._state = state;
        return e;
    }
    orvo::GamePlayingState* GamePlayingState() const { return _state; }

private:
    orvo::GamePlayingState* _state = nullptr;
};

}  // namespace orvo
