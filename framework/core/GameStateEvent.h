// Base of the records a game state sends when it starts: each carries the state object that
// started, typed as its own state class, behind the accessor name the record documents.
#pragma once

#include "framework/core/CustomEvent.h"

namespace orvo {

// A record derives as `class GameWonEvent final : public GameStateEvent<GameWonEvent, GameWonState>`,
// gets `GameWonEvent::Create(state)` and names its public accessor over State().
template <class TSelf, class TState>
class GameStateEvent : public CustomEvent<TSelf> {
public:
    static TSelf Create(TState* state) {
        TSelf e;
        static_cast<GameStateEvent&>(e)._state = state;
        return e;
    }

protected:
    TState* State() const { return _state; }

private:
    TState* _state = nullptr;
};

}  // namespace orvo
