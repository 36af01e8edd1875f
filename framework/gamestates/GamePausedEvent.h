// Sent when play was paused; carries the state object that started.
#pragma once

#include "framework/core/CustomEvent.h"
#include "framework/gamestates/GamePausedState.h"

namespace orvo {

class GamePausedEvent final : public CustomEvent<GamePausedEvent> {
public:
    static GamePausedEvent Create(orvo::GamePausedState* state) {
        GamePausedEvent e;
        e._state = state;
        return e;
    }
    orvo::GamePausedState* GameState() const { return _state; }

private:
    orvo::GamePausedState* _state = nullptr;
};

}  // namespace orvo
