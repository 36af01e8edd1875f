// Sent when the level was won; carries the state object that started. The game-state machine
// sends it and the level system counts the win, so it sits with the levels, below the states.
#pragma once

#include "framework/core/CustomEvent.h"

namespace orvo {

class GameWonState;

class GameWonEvent final : public CustomEvent<GameWonEvent> {
public:
    static GameWonEvent Create(orvo::GameWonState* state) {
        GameWonEvent e;
        e._state = state;
        return e;
    }
    orvo::GameWonState* GameState() const { return _state; }

private:
    orvo::GameWonState* _state = nullptr;
};

}  // namespace orvo
