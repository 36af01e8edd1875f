// The game's coarse state — main menu, level ready, playing, paused, won, failed — as one active
// state object at a time. A move stops the old state, starts the new one (its event goes out, then
// its window is shown) and records it in the saved history; the system also counts games started,
// won and failed.
//
//   auto* game = Orvo::GetSystem<GameStateSystem>();
//   game->StartGame();                                   // to playing; gamesStarted + 1
//   game->MoveToState<GameReadyState>(true);             // forced: restarts ready when current
//   EventManager::RegisterHandler<&Hud::OnGameWon>(this);  // void OnGameWon(const GameWonEvent&)
#pragma once

#include <memory>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"
#include "framework/core/BaseSystem.h"
#include "framework/core/SavedField.h"
#include "framework/gamestates/BaseGameState.h"
#include "framework/gamestates/GameStateClass.h"

namespace orvo {

class LevelLoadedEvent;

class GameStateSystem : public BaseSystem<GameStateSystem> {
public:
    static constexpr int ExecutionOrder = -997;

    // Configured before the system initialises (in its scene's or template's build): one state
    // object of each class. A new system holds one default object (no delay) of each of the six.
    std::vector<std::shared_ptr<BaseGameState>> gameStates;
    // Start in the last saved state instead of the initial state.
    bool useHistoryForInitialState = false;

    GameStateSystem();

    // The current state. Reading it while there is none makes the initial state current (without
    // starting it) and records it in the history.
    BaseGameState* CurrentGameState();
    void SetCurrentGameState(std::shared_ptr<BaseGameState> state);

    // Whether the current state is of the class or derived from it.
    bool IsGameInitialState();
    bool IsGamePlaying();
    bool IsGamePaused();
    bool IsGameWon();
    bool IsGameFailed();

    int GamesStarted() const { return gamesStarted; }
    int GamesWon() const { return gamesWon; }
    int GamesFailed() const { return gamesFailed; }
    bool IsNewUser() const { return isNewUser; }
    void SetIsNewUser(bool value) { isNewUser = value; }
    // The classes that became current, by short name, oldest first: the last entry is the top.
    const NameList& GameStateHistory() const { return gameStateHistory; }

    // The counters grow even when the move that follows is ignored.
    void StartGame();
    void PauseGame();
    void ResumeGame();
    void WinGame();
    void FailGame();

    // Ignored while the current state is not active. When the current state has a delay, the move
    // is carried out that many seconds of game time later on the shared scheduler; every call
    // schedules its own. A move to the current class is ignored unless forced. A class without an
    // object in gameStates raises MissingGameStateError once the old state has stopped.
    template <class TState>
    void MoveToState(bool force = false) {
        MoveToState(GameStateClass::Of<TState>(), force);
    }
    void MoveToState(GameStateClass nextState, bool force = false);

    void ClearHistoryExceptLastOne();
    void ResetHistory();

    // A loaded level makes the game ready, restarting the ready state when it is current already.
    void OnLevelLoaded(const LevelLoadedEvent& levelLoadedEvent);

    SavedFieldList SavedFields() override;
    void SetDefaults() override;
    void Initialize() override;
    void DeInitialize() override;
    void PreSave() override;

private:
    void MoveToStateInstantly(GameStateClass nextState, bool force);
    static engine::Routine DelayedMove(engine::Ref<GameStateSystem> system, float delay, GameStateClass nextState,
                                       bool force);
    std::shared_ptr<BaseGameState> FindState(const GameStateClass& stateClass) const;
    std::shared_ptr<BaseGameState> FindState(const std::string& className) const;
    template <class TState>
    bool CurrentIs() {
        return dynamic_cast<TState*>(CurrentGameState()) != nullptr;
    }

    std::shared_ptr<BaseGameState> _currentGameState;
    int gamesStarted = 0;
    int gamesWon = 0;
    int gamesFailed = 0;
    bool isNewUser = true;
    NameList gameStateHistory;
};

}  // namespace orvo
