// Sent when the game entered its initial state (the main menu); carries the state object that started.
#pragma once

#include "framework/core/CustomEvent.h"
#include "framework/gamestates/GameInitialState.h"

namespace orvo {

class GameInitialEvent final : public CustomEvent<GameInitialEvent> {
public:
    static GameInitialEvent Create(orvo::GameInitialState* state) {
        GameInitialEvent e;
        e._state = state;
        return e;
    }
    orvo::GameInitialState* GameInitialState() const { return _state; }

private:
    orvo::GameInitialState* _state = nullptr;
};

}  // namespace orvo
