// Announcements of the game-state machine: the won and failed states have started. Each carries
// the state object that started.
#pragma once

#include "framework/core/CustomEvent.h"

namespace orvo {

class BaseGameState;

class GameWonEvent final : public CustomEvent<GameWonEvent> {
public:
    static GameWonEvent Create(const BaseGameState* gameState) {
        GameWonEvent e;
        e._gameState = gameState;
        return e;
    }
    const BaseGameState* GameState() const { return _gameState; }

private:
    const BaseGameState* _gameState = nullptr;
};

class GameFailedEvent final : public CustomEvent<GameFailedEvent> {
public:
    static GameFailedEvent Create(const BaseGameState* gameState) {
        GameFailedEvent e;
        e._gameState = gameState;
        return e;
    }
    const BaseGameState* GameState() const { return _gameState; }

private:
    const BaseGameState* _gameState = nullptr;
};

}  // namespace orvo
