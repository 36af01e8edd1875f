// Sent when the level was lost; carries the state object that started.
#pragma once

#include "framework/core/CustomEvent.h"
#include "framework/gamestates/GameFailedState.h"

namespace orvo {

class GameFailedEvent final : public CustomEvent<GameFailedEvent> {
public:
    static GameFailedEvent Create(orvo::GameFailedState* state) {
        GameFailedEvent e;
        e._state = state;
        return e;
    }
    orvo::GameFailedState* GameState() const { return _state; }

private:
    orvo::GameFailedState* _state = nullptr;
};

}  // namespace orvo
