// The state machine: moves (instant and delayed), the initial state, history and counters.
#include "framework/gamestates/GameStateSystem.h"

#include "engine/routine/Scheduler.h"
#include "framework/core/CountOneMore.h"
#include "framework/core/EventManager.h"
#include "framework/gamestates/GameFailedState.h"
#include "framework/gamestates/GameInitialState.h"
#include "framework/gamestates/GamePausedState.h"
#include "framework/gamestates/GamePlayingState.h"
#include "framework/gamestates/GameReadyState.h"
#include "framework/gamestates/GameWonState.h"
#include "framework/gamestates/MissingGameStateError.h"
#include "framework/levels/LevelLoadedEvent.h"

namespace orvo {

// Keeps one state object current and moves between the objects in gameStates. The public game
// calls go through MoveToState, which drops the move, schedules it or hands it to
// MoveToStateInstantly; that stops the old state, makes the new one current and starts it.
// SetCurrentGameState adds each new current state's short name to the history, from which
// Initialize can restore the last one. Initialize has to run before moves take effect, because it
// starts the first state.
GameStateSystem::GameStateSystem()
    : gameStates{std::make_shared<GameInitialState>(), std::make_shared<GameReadyState>(),
                 std::make_shared<GamePlayingState>(), std::make_shared<GamePausedState>(),
                 std::make_shared<GameWonState>(),     std::make_shared<GameFailedState>()} {}

// The current state object itself is not saved; only its name in the history lets a later run find
// it again.
SavedFieldList GameStateSystem::SavedFields() {
    return {SavedAs("Orvo.Game.GamesStarted", gamesStarted), SavedAs("Orvo.Game.GamesWon", gamesWon),
            SavedAs("Orvo.Game.GamesFailed", gamesFailed), SavedAs("Orvo.Game.IsNewUser", isNewUser),
            SavedAs("Orvo.Game.History", gameStateHistory)};
}

// Resets the saved values only: the current state and the configured list stay as they are.
void GameStateSystem::SetDefaults() {
    BaseSystem<GameStateSystem>::SetDefaults();
    gamesStarted = 0;
    gamesWon = 0;
    gamesFailed = 0;
    isNewUser = true;
    gameStateHistory.clear();
}

BaseGameState* GameStateSystem::CurrentGameState() {
    if (!_currentGameState) {
        std::shared_ptr<BaseGameState> initial = FindState(GameStateClass::Of<GameInitialState>());
        // Reached when the configured list holds no object of exactly GameInitialState.
        if (!initial) throw MissingGameStateError(GameStateClass::Of<GameInitialState>().Name());
        SetCurrentGameState(std::move(initial));
    }
    return _currentGameState.get();
}

// Neither stops the old state nor starts the new one; callers do that. Null changes nothing, and
// setting the same state again adds its name a second time.
void GameStateSystem::SetCurrentGameState(std::shared_ptr<BaseGameState> state) {
    if (!state) return;
    gameStateHistory.push_back(GameStateClass::Of(*state).Name());
    _currentGameState = std::move(state);
}

// These queries read CurrentGameState(), so asking before any state is current selects the initial
// state and adds it to the history.
bool GameStateSystem::IsGameInitialState() { return CurrentIs<GameInitialState>(); }
bool GameStateSystem::IsGamePlaying() { return CurrentIs<GamePlayingState>(); }
bool GameStateSystem::IsGamePaused() { return CurrentIs<GamePausedState>(); }
bool GameStateSystem::IsGameWon() { return CurrentIs<GameWonState>(); }
bool GameStateSystem::IsGameFailed() { return CurrentIs<GameFailedState>(); }

void GameStateSystem::StartGame() {
    CountOneMore(gamesStarted);
    MoveToState<GamePlayingState>(false);
}

void GameStateSystem::PauseGame() { MoveToState<GamePausedState>(false); }

// Enters the same state as StartGame but leaves gamesStarted alone.
void GameStateSystem::ResumeGame() { MoveToState<GamePlayingState>(false); }

void GameStateSystem::WinGame() {
    CountOneMore(gamesWon);
    MoveToState<GameWonState>(false);
}

void GameStateSystem::FailGame() {
    CountOneMore(gamesFailed);
    MoveToState<GameFailedState>(false);
}

// The delay belongs to the state being left, not to the one being entered. Whether the target is
// already current is tested only when the move is carried out.
void GameStateSystem::MoveToState(GameStateClass nextState, bool force) {
    BaseGameState* current = CurrentGameState();
    if (!current->IsStateActive()) return;
    if (current->DelayForNextState() > 0) {
        engine::SharedRoutines::Start(DelayedMove(this, current->DelayForNextState(), nextState, force));
        return;
    }
    MoveToStateInstantly(nextState, force);
}

engine::Routine GameStateSystem::DelayedMove(engine::Ref<GameStateSystem> system, float delay, GameStateClass nextState,
                                             bool force) {
    co_await engine::Seconds{delay};
    // The system may be gone by now; the shared scheduler outlives it.
    if (GameStateSystem* alive = system.Get()) alive->MoveToStateInstantly(nextState, force);
}

// With a delay of 2 s, two WinGame calls while playing add 2 to gamesWon and schedule two moves;
// the first enters GameWonState, the second finds it current and returns here.
void GameStateSystem::MoveToStateInstantly(GameStateClass nextState, bool force) {
    BaseGameState* current = CurrentGameState();
    if (!force && nextState.Is(*current)) return;
    current->StopState();
    std::shared_ptr<BaseGameState> next = FindState(nextState);
    if (!next) throw MissingGameStateError(nextState.Name());
    // Made current before it starts, so listeners of its event that ask for the current state
    // already get the new one.
    SetCurrentGameState(next);
    // Listeners of the new state's event run before its window is asked to appear.
    next->StartState();
}

// Null entries are skipped, and the first object of the exact class wins.
std::shared_ptr<BaseGameState> GameStateSystem::FindState(const GameStateClass& stateClass) const {
    for (const auto& state : gameStates)
        if (state && stateClass.Is(*state)) return state;
    return nullptr;
}

// Compares names without namespaces, the form the history stores.
std::shared_ptr<BaseGameState> GameStateSystem::FindState(const std::string& className) const {
    for (const auto& state : gameStates)
        if (state && GameStateClass::Of(*state).Name() == className) return state;
    return nullptr;
}

void GameStateSystem::ClearHistoryExceptLastOne() {
    // {A, B, C} becomes {C}. The size test also keeps end() - 1 from being formed on an empty
    // list.
    if (gameStateHistory.size() > 1) gameStateHistory.erase(gameStateHistory.begin(), gameStateHistory.end() - 1);
}

void GameStateSystem::ResetHistory() { gameStateHistory.clear(); }

void GameStateSystem::Initialize() {
    BaseSystem<GameStateSystem>::Initialize();
    if (!gameStateHistory.empty() && useHistoryForInitialState) {
        const std::string last = gameStateHistory.back();
        // Taken off because SetCurrentGameState appends the same name again; the history keeps its
        // length.
        gameStateHistory.pop_back();
        std::shared_ptr<BaseGameState> state = FindState(last);
        if (!state) throw MissingGameStateError(last);
        SetCurrentGameState(std::move(state));
    }
    // Uses the restored state, or selects the initial one if there is none. Starting it sets the
    // active flag, without which MoveToState ignores every request.
    CurrentGameState()->StartState();
    EventManager::RegisterHandler<&GameStateSystem::OnLevelLoaded>(this);
}

void GameStateSystem::DeInitialize() {
    BaseSystem<GameStateSystem>::DeInitialize();
    EventManager::UnregisterHandler<&GameStateSystem::OnLevelLoaded>(this);
}

// Trims the history before saving to its newest entry, the only one Initialize reads.
void GameStateSystem::PreSave() {
    BaseSystem<GameStateSystem>::PreSave();
    ClearHistoryExceptLastOne();
}

// Forcing skips only the same-class test: an inactive current state still drops the move, and a
// delay still postpones it.
void GameStateSystem::OnLevelLoaded(const LevelLoadedEvent& /*levelLoadedEvent*/) { MoveToState<GameReadyState>(true); }

}  // namespace orvo
