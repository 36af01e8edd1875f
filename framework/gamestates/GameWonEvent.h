// Sent when the level was won; carries the state object that started.
#pragma once

#include "framework/core/CustomEvent.h"
#include "framework/gamestates/GameWonState.h"

namespace orvo {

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
