// Sent when a level is loaded and waits for its first touch; carries the state object that started.
#pragma once

#include "framework/core/CustomEvent.h"

namespace orvo {

class GameReadyState;

class GameReadyEvent final : public CustomEvent<GameReadyEvent> {
public:
    static GameReadyEvent Create(orvo::GameReadyState* state) {
        GameReadyEvent e;
        e._state = state;
        return e;
    }
    orvo::GameReadyState* GameReadyState() const { return _state; }

private:
    orvo::GameReadyState* _state = nullptr;
};

}  // namespace orvo
