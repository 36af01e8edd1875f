// The game-state machine: the initial state, moves and their guards, delayed moves on the shared
// scheduler, the ready state's restart on a loaded level, counters, the saved history and the
// state windows.
#include <gtest/gtest.h>

#include <climits>

#include "engine/routine/Scheduler.h"
#include "engine/scene/World.h"
#include "framework/gamestates/GameFailedState.h"
#include "framework/gamestates/GameInitialState.h"
#include "framework/gamestates/GamePausedState.h"
#include "framework/gamestates/GamePlayingState.h"
#include "framework/gamestates/GameReadyState.h"
#include "framework/gamestates/GameStateTestSupport.h"
#include "framework/gamestates/GameWonState.h"
#include "framework/gamestates/MissingGameStateError.h"
#include "framework/levels/LevelLoadedEvent.h"
#include "framework/save/SaveSystem.h"
#include "framework/ui/GameFailedWindow.h"
#include "framework/ui/GamePlayWindow.h"
#include "framework/ui/GameWonWindow.h"
#include "framework/ui/MainMenuWindow.h"

namespace {

using gamestate_test::EventRecorder;
using gamestate_test::GameStateTest;
using gamestate_test::Strings;
using orvo::GameStateSystem;
using orvo::Orvo;
using orvo::WindowSystem;

// Moves a GameStateSystem through its states and checks the events sent, the current state, the
// history, the counters and the windows shown. MakeGameStates builds and starts the system, and
// the function passed to it changes the system before it starts. LoadLevel takes it to the ready
// state, from which StartGame, WinGame and the other moves go on. A recorder notes only events
// sent during its life, so where it is created decides what a test compares. Tests of saved data
// store values first, then call NewProcess and build the system again.
void LoadLevel() { orvo::LevelLoadedEvent::Create(nullptr).Send(); }

// Sets the flag only if the full 100 s pass without a cancel, so the flag tells a finished routine
// from a cancelled one. The pointer must stay valid as long as the routine can run.
engine::Routine WaitLong(bool* finished) {
    co_await engine::Seconds{100};
    *finished = true;
}

using GameStateSystemTest = GameStateTest;

TEST_F(GameStateSystemTest, StartEntersTheInitialStateAndShowsTheMainMenu) {
    // Created before the system, because the initial event is sent while MakeGameStates runs.
    EventRecorder recorder;
    GameStateSystem* game = MakeGameStates();
    EXPECT_EQ(recorder.events, Strings{"GameInitialEvent"});
    EXPECT_TRUE(game->IsGameInitialState());
    EXPECT_TRUE(game->CurrentGameState()->IsStateActive());
    EXPECT_EQ(game->GameStateHistory(), (orvo::NameList{"GameInitialState"}));
    EXPECT_TRUE(game->IsNewUser());

    // Made from its template and showing; visible once its show routine has run.
    auto* menu = Orvo::GetSystem<WindowSystem>()->Get<orvo::MainMenuWindow>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->IsAppearing());
    // The window is appearing as soon as the state is entered, but becomes visible only after its
    // routine has had frames to run.
    runtime().RunFrames(2);
    EXPECT_TRUE(menu->IsVisible());
}

TEST_F(GameStateSystemTest, IsGamePlayingBeforeInitialisationMakesTheInitialStateCurrentButInactive) {
    EventRecorder recorder;
    {
        // While this scope is open the system exists without being initialised. Closing it at the
        // end of the inner block starts the system, and that is when the one expected event is
        // sent.
        engine::World::BuildScope build;
        auto* game = engine::SceneObject::Create("GameStateSystem")->AddComponent<GameStateSystem>();
        // This question has a side effect: it makes the initial state current and writes it into
        // the history, without activating the state or sending its event.
        EXPECT_FALSE(game->IsGamePlaying());
        EXPECT_TRUE(game->IsGameInitialState());
        EXPECT_FALSE(game->CurrentGameState()->IsStateActive());
        EXPECT_EQ(game->GameStateHistory(), (orvo::NameList{"GameInitialState"}));
        // Nothing is active yet, so moves and loaded levels are ignored.
        game->StartGame();
        LoadLevel();
        // The count goes up even though the move itself was ignored.
        EXPECT_EQ(game->GamesStarted(), 1);
        EXPECT_TRUE(game->IsGameInitialState());
        EXPECT_TRUE(recorder.events.empty());
    }
    // Initialising starts the state that was made current.
    EXPECT_EQ(recorder.events, Strings{"GameInitialEvent"});
}

TEST_F(GameStateSystemTest, TheUsualPathSendsEachStatesEventAndShowsItsWindow) {
    EventRecorder recorder;
    GameStateSystem* game = MakeGameStates();
    auto* windows = Orvo::GetSystem<WindowSystem>();
    LoadLevel();
    EXPECT_TRUE(dynamic_cast<orvo::GameReadyState*>(game->CurrentGameState()));
    // Hiding the menu takes a few frames, so its object is checked only after they have run.
    runtime().RunFrames(3);
    auto* menu = windows->Get<orvo::MainMenuWindow>();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->sceneObject().activeSelf());  // hidden and deactivated on leaving

    game->StartGame();
    EXPECT_TRUE(game->IsGamePlaying());
    runtime().RunFrames(3);
    EXPECT_TRUE(windows->IsVisible<orvo::GamePlayWindow>());

    game->WinGame();
    EXPECT_TRUE(game->IsGameWon());
    runtime().RunFrames(3);
    EXPECT_TRUE(windows->IsVisible<orvo::GameWonWindow>());
    EXPECT_FALSE(windows->Get<orvo::GamePlayWindow>()->sceneObject().activeSelf());

    // A loaded level also leads from the won state back to ready, which opens the second round.
    LoadLevel();
    // These two moves follow each other with no frame between them. Without a delay set, a move is
    // complete when the call returns.
    game->StartGame();
    game->FailGame();
    EXPECT_TRUE(game->IsGameFailed());
    runtime().RunFrames(3);
    EXPECT_TRUE(windows->IsVisible<orvo::GameFailedWindow>());
    EXPECT_FALSE(windows->Get<orvo::GameWonWindow>()->sceneObject().activeSelf());

    // Nine events stand against seven history entries, because GamePlayingEndEvent is sent on
    // leaving the playing state, twice here, and is not a state of its own.
    EXPECT_EQ(recorder.events,
              (Strings{"GameInitialEvent", "GameReadyEvent", "GamePlayingEvent", "GamePlayingEndEvent", "GameWonEvent",
                       "GameReadyEvent", "GamePlayingEvent", "GamePlayingEndEvent", "GameFailedEvent"}));
    EXPECT_EQ(game->GamesStarted(), 2);
    EXPECT_EQ(game->GamesWon(), 1);
    EXPECT_EQ(game->GamesFailed(), 1);
    EXPECT_EQ(game->GameStateHistory(),
              (orvo::NameList{"GameInitialState", "GameReadyState", "GamePlayingState", "GameWonState",
                              "GameReadyState", "GamePlayingState", "GameFailedState"}));
}

TEST_F(GameStateSystemTest, LeavingPlayingSendsPlayingEndBeforeTheNextStatesEvent) {
    GameStateSystem* game = MakeGameStates();
    LoadLevel();
    game->StartGame();
    // Created only now, so that the events of getting into play are not in the list.
    EventRecorder recorder;
    game->PauseGame();
    EXPECT_TRUE(game->IsGamePaused());
    EXPECT_EQ(recorder.lastState, game->CurrentGameState());
    // Resuming enters the playing state again and sends its event again. That is why the end event
    // appears twice below, once for the pause and once for the win.
    game->ResumeGame();
    game->WinGame();
    EXPECT_EQ(recorder.events, (Strings{"GamePlayingEndEvent", "GamePausedEvent", "GamePlayingEvent",
                                        "GamePlayingEndEvent", "GameWonEvent"}));
}

TEST_F(GameStateSystemTest, StartGameWhilePlayingCountsButDoesNotMove) {
    GameStateSystem* game = MakeGameStates();
    LoadLevel();
    game->StartGame();
    EventRecorder recorder;
    game->StartGame();
    // Resuming also asks for the playing state, which is already current, so it sends nothing and
    // adds nothing to the history.
    game->ResumeGame();
    EXPECT_EQ(game->GamesStarted(), 2);
    EXPECT_TRUE(game->IsGamePlaying());
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_EQ(game->GameStateHistory().back(), "GamePlayingState");
    EXPECT_EQ(game->GameStateHistory().size(), 3u);
}

// Counters kept for ever stop at the largest int instead of wrapping to a negative number.
TEST_F(GameStateSystemTest, CountersAtTheLargestIntStayThere) {
    orvo::SaveData saved;
    for (const char* key : {"Orvo.Game.GamesStarted", "Orvo.Game.GamesWon", "Orvo.Game.GamesFailed"})
        saved.Set(key, INT_MAX);
    // The file has to be in place before NewProcess, so that the system built afterwards starts
    // from these counts.
    SeedSaveFile(saved);
    NewProcess();
    AddWindowTemplates();
    GameStateSystem* game = MakeGameStates();
    // Shows that the stored values were loaded before the moves below try to raise them.
    ASSERT_EQ(game->GamesWon(), INT_MAX);
    LoadLevel();
    game->StartGame();
    game->WinGame();
    // Failing straight from the won state is enough here, as the counter is raised by the call
    // itself.
    game->FailGame();
    EXPECT_EQ(game->GamesStarted(), INT_MAX);
    EXPECT_EQ(game->GamesWon(), INT_MAX);
    EXPECT_EQ(game->GamesFailed(), INT_MAX);
}

TEST_F(GameStateSystemTest, ALevelLoadedWhileReadyRestartsReadyAndCancelsTheSharedRoutines) {
    GameStateSystem* game = MakeGameStates();
    LoadLevel();
    bool finished = false;
    // Started after the first LoadLevel, since the second one, arriving while ready, is the one
    // that must cancel it.
    engine::RoutineHandle shared = engine::SharedRoutines::Start(WaitLong(&finished));
    ASSERT_TRUE(shared.IsRunning());

    EventRecorder recorder;
    LoadLevel();
    EXPECT_EQ(recorder.events, Strings{"GameReadyEvent"});
    EXPECT_FALSE(shared.IsRunning());
    // A restart is a full entry into the state, so ready is listed twice.
    EXPECT_EQ(game->GameStateHistory(), (orvo::NameList{"GameInitialState", "GameReadyState", "GameReadyState"}));
    // Runs past the 100 s wait. Had the routine only lost its handle and kept going, the flag
    // would now be true.
    runtime().RunFor(101);
    EXPECT_FALSE(finished);
}

TEST_F(GameStateSystemTest, AMoveToTheCurrentStateIsIgnoredUnlessForced) {
    GameStateSystem* game = MakeGameStates();
    EventRecorder recorder;
    game->MoveToState<orvo::GameInitialState>();
    EXPECT_TRUE(recorder.events.empty());
    // The argument forces the move, so the state is entered again and sends its event a second
    // time.
    game->MoveToState<orvo::GameInitialState>(true);
    EXPECT_EQ(recorder.events, Strings{"GameInitialEvent"});
}

TEST_F(GameStateSystemTest, DelayedMovesRunInCallOrderEachAfterItsOwnDelay) {
    // A quarter of a second is exact in binary, so a 0.5 s delay falls on the second frame without
    // rounding.
    runtime().SetFixedDelta(0.25f);
    GameStateSystem* game =
        MakeGameStates([](GameStateSystem& g) { StateOf<orvo::GamePlayingState>(g)->delayForNextState = 0.5f; });
    LoadLevel();
    game->StartGame();
    EventRecorder recorder;

    game->WinGame();  // due 0.5 s from now
    EXPECT_TRUE(game->IsGamePlaying());
    // The win is counted when it is asked for, although the move is still 0.5 s away.
    EXPECT_EQ(game->GamesWon(), 1);
    runtime().RunFrames(1);  // 0.25 s
    // Playing is still current, so its delay applies to this call as well. The second move does
    // not replace the first, and both stay pending.
    game->FailGame();        // due 0.5 s from now, 0.75 s from the first
    EXPECT_TRUE(recorder.events.empty());

    runtime().RunFrames(1);  // 0.5 s: the first move, from playing
    EXPECT_TRUE(game->IsGameWon());
    EXPECT_EQ(recorder.events, (Strings{"GamePlayingEndEvent", "GameWonEvent"}));
    runtime().RunFrames(1);  // 0.75 s: the second, from the won state it left behind
    EXPECT_TRUE(game->IsGameFailed());
    EXPECT_EQ(recorder.events, (Strings{"GamePlayingEndEvent", "GameWonEvent", "GameFailedEvent"}));
    // Still one, so carrying out the delayed move does not count the failure a second time.
    EXPECT_EQ(game->GamesFailed(), 1);
}

TEST_F(GameStateSystemTest, LeavingReadyCancelsADelayedMoveStillPending) {
    runtime().SetFixedDelta(0.25f);
    GameStateSystem* game =
        MakeGameStates([](GameStateSystem& g) { StateOf<orvo::GameReadyState>(g)->delayForNextState = 0.5f; });
    LoadLevel();
    EventRecorder recorder;
    game->StartGame();  // ready → playing after 0.5 s
    game->FailGame();   // scheduled from ready too, but lost when ready stops
    // Four frames are one second, twice the delay, so a surviving second move would have run by
    // now.
    runtime().RunFrames(4);
    EXPECT_TRUE(game->IsGamePlaying());
    EXPECT_EQ(recorder.events, Strings{"GamePlayingEvent"});
    // The lost move was counted all the same, so this counter can be higher than the number of
    // times the failed state was entered.
    EXPECT_EQ(game->GamesFailed(), 1);
}

TEST_F(GameStateSystemTest, ADelayedMoveOutlivingItsSystemDoesNothing) {
    GameStateSystem* game =
        MakeGameStates([](GameStateSystem& g) { StateOf<orvo::GameInitialState>(g)->delayForNextState = 0.5f; });
    game->StartGame();
    // The move is pending on the shared scheduler, which outlives the system. When its time comes
    // it has to notice that the system is gone.
    engine::DestroyImmediate(&game->sceneObject());
    EventRecorder recorder;
    // One second passes the 0.5 s delay, so the pending move does come due within this run.
    runtime().RunFor(1);
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(GameStateSystemTest, AMissingStateRaisesAfterTheOldStateStopped) {
    GameStateSystem* game = MakeGameStates([](GameStateSystem& g) {
        // Takes the failed state out of the list before the system starts, so the later move finds
        // no target.
        std::erase_if(g.gameStates, [](const auto& s) { return dynamic_cast<orvo::GameFailedState*>(s.get()); });
    });
    LoadLevel();
    game->StartGame();
    EventRecorder recorder;
    try {
        // The order shows in what is left behind: the failure is counted and playing has stopped
        // and sent its end event before the missing state is found out.
        game->FailGame();
        FAIL() << "no failure raised";
    } catch (const orvo::MissingGameStateError& e) {
        EXPECT_STREQ(e.what(), "There is no state for GameFailedState in the Game State List!");
    }
    EXPECT_EQ(game->GamesFailed(), 1);
    EXPECT_EQ(recorder.events, Strings{"GamePlayingEndEvent"});
    EXPECT_FALSE(game->CurrentGameState()->IsStateActive());
    // Stuck: every later move is ignored.
    LoadLevel();
    game->WinGame();
    EXPECT_EQ(recorder.events, Strings{"GamePlayingEndEvent"});
    // The old state was never replaced, so it still answers as current although it is no longer
    // active.
    EXPECT_TRUE(game->IsGamePlaying());
}

TEST_F(GameStateSystemTest, WithoutAnInitialStateObjectStartingRaises) {
    // The initial state is looked up during the start, so with an empty list the failure comes out
    // of MakeGameStates itself.
    EXPECT_THROW(MakeGameStates([](GameStateSystem& g) { g.gameStates.clear(); }), orvo::MissingGameStateError);
}

TEST_F(GameStateSystemTest, CountersAndTheNewUserFlagAreSavedUnderTheirKeys) {
    GameStateSystem* game = MakeGameStates();
    LoadLevel();
    game->StartGame();
    game->WinGame();
    LoadLevel();
    game->StartGame();
    game->FailGame();
    game->SetIsNewUser(false);
    auto* store = Orvo::GetSystem<orvo::SaveSystem>();
    // Has to come before the reads below, as it is what brings the system's current values into
    // the store.
    store->SaveAll();
    EXPECT_EQ(store->Get<int>("Orvo.Game.GamesStarted"), 2);
    EXPECT_EQ(store->Get<int>("Orvo.Game.GamesWon"), 1);
    EXPECT_EQ(store->Get<int>("Orvo.Game.GamesFailed"), 1);
    // The fallback is true, so a false result proves that the flag was stored; a missing key would
    // give true.
    EXPECT_FALSE(store->Get<bool>("Orvo.Game.IsNewUser", true));
}

// One start from a saved history: the setting, then what the second process should send, list and
// show.
struct HistoryCase {
    bool useHistoryForInitialState;
    Strings eventsAtStart;
    orvo::NameList historyAtStart;
    bool wonWindowShown;
};

class GameStateHistoryTest : public GameStateTest, public ::testing::WithParamInterface<HistoryCase> {};

TEST_P(GameStateHistoryTest, SavingTrimsTheHistoryAndTheNextStartMayEnterItsState) {
    const HistoryCase& c = GetParam();
    GameStateSystem* game =
        MakeGameStates([&](GameStateSystem& g) { g.useHistoryForInitialState = c.useHistoryForInitialState; });
    LoadLevel();
    game->StartGame();
    game->WinGame();
    auto* store = Orvo::GetSystem<orvo::SaveSystem>();
    // The history holds initial, ready, playing and won at this point. Saving cuts it to the last
    // entry, in the running system as well as in the store.
    store->SaveAll();
    EXPECT_EQ(game->GameStateHistory(), orvo::NameList{"GameWonState"});
    EXPECT_EQ(store->Get<orvo::NameList>("Orvo.Game.History"), orvo::NameList{"GameWonState"});
    // Writes the store out, so that the values are there for the system built after NewProcess.
    store->Write();

    NewProcess();
    AddWindowTemplates();
    // Comes after the restart and before the system is built, so it holds the events of the second
    // start alone.
    EventRecorder recorder;
    game = MakeGameStates([&](GameStateSystem& g) { g.useHistoryForInitialState = c.useHistoryForInitialState; });
    EXPECT_EQ(recorder.events, c.eventsAtStart);
    EXPECT_EQ(game->GameStateHistory(), c.historyAtStart);
    EXPECT_EQ(game->GamesWon(), 1);
    runtime().RunFrames(3);
    EXPECT_EQ(Orvo::GetSystem<WindowSystem>()->IsVisible<orvo::GameWonWindow>(), c.wonWindowShown);
    // Exactly one of the two windows should be up, depending on the state the system started in.
    EXPECT_EQ(Orvo::GetSystem<WindowSystem>()->IsVisible<orvo::MainMenuWindow>(), !c.wonWindowShown);
}

// With the setting on, the system enters the saved state and adds no second entry for it. With it
// off, the saved entry stays and the initial state is added after it.
INSTANTIATE_TEST_SUITE_P(
    GameStateSystem, GameStateHistoryTest,
    ::testing::Values(HistoryCase{true, {"GameWonEvent"}, {"GameWonState"}, true},
                      HistoryCase{false, {"GameInitialEvent"}, {"GameWonState", "GameInitialState"}, false}));

TEST_F(GameStateSystemTest, AStoredHistoryNamingAnUnknownStateRaisesAtStart) {
    orvo::SaveData earlier;
    // No state in the list has this name, as happens when a save outlives a state.
    earlier.Set("Orvo.Game.History", orvo::NameList{"GameBonusState"});
    SeedSaveFile(earlier);
    NewProcess();
    AddWindowTemplates();
    try {
        // The name is looked up only because the history decides the first state here, and the
        // failure comes during the start.
        MakeGameStates([](GameStateSystem& g) { g.useHistoryForInitialState = true; });
        FAIL() << "no failure raised";
    } catch (const orvo::MissingGameStateError& e) {
        EXPECT_STREQ(e.what(), "There is no state for GameBonusState in the Game State List!");
    }
}

TEST_F(GameStateSystemTest, DeInitialisingStopsListeningForLoadedLevels) {
    GameStateSystem* game = MakeGameStates();
    EXPECT_EQ(orvo::EventManager::HandlerCount<orvo::LevelLoadedEvent>(), 1);
    // Destroying the system has to remove its handler, or the next level event would reach an
    // object that is gone.
    engine::DestroyImmediate(&game->sceneObject());
    EXPECT_EQ(orvo::EventManager::HandlerCount<orvo::LevelLoadedEvent>(), 0);
}

TEST_F(GameStateSystemTest, HistoryOperations) {
    GameStateSystem* game = MakeGameStates();
    // With a single entry there is nothing to drop, and that entry stays.
    game->ClearHistoryExceptLastOne();
    EXPECT_EQ(game->GameStateHistory(), orvo::NameList{"GameInitialState"});
    LoadLevel();
    game->StartGame();
    game->ClearHistoryExceptLastOne();
    EXPECT_EQ(game->GameStateHistory(), orvo::NameList{"GamePlayingState"});
    game->ResetHistory();
    EXPECT_TRUE(game->GameStateHistory().empty());
    // An empty history has no last entry to keep, so the call must leave it empty.
    game->ClearHistoryExceptLastOne();
    EXPECT_TRUE(game->GameStateHistory().empty());
}

}  // namespace
