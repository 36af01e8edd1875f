// Sent when a level is loaded and waits for its first touch; carries the state object that started.
#pragma once

#include "framework/core/CustomEvent.h"
#include "framework/gamestates/GameReadyState.h"

namespace orvo {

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
