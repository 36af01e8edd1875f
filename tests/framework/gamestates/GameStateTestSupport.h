// A fresh world with the window system holding the four state windows' templates, a recorder of
// the game-state events in the order they arrive, and a builder for a configured state system.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "framework/core/EventManager.h"
#include "framework/core/Orvo.h"
#include "framework/gamestates/GameFailedEvent.h"
#include "framework/gamestates/GameFailedState.h"
#include "framework/gamestates/GameInitialEvent.h"
#include "framework/gamestates/GameInitialState.h"
#include "framework/gamestates/GamePausedEvent.h"
#include "framework/gamestates/GamePausedState.h"
#include "framework/gamestates/GamePlayingEndEvent.h"
#include "framework/gamestates/GamePlayingEvent.h"
#include "framework/gamestates/GamePlayingState.h"
#include "framework/gamestates/GameReadyEvent.h"
#include "framework/gamestates/GameReadyState.h"
#include "framework/gamestates/GameStateSystem.h"
#include "framework/gamestates/GameWonState.h"
#include "framework/levels/GameWonEvent.h"
#include "framework/support/ProbeSystem.h"
#include "framework/support/StateWindowTemplates.h"
#include "framework/windows/WindowSystem.h"

namespace gamestate_test {

using Strings = std::vector<std::string>;

// Every game-state event by record name, with the payload's activity where there is one.
class EventRecorder {
public:
    Strings events;
    // Borrowed from the last event that carried a state and null until one arrives.
    // GamePlayingEndEvent leaves it as it was, so after a playing end it still names the state of
    // the event before.
    const orvo::BaseGameState* lastState = nullptr;

    // Registration binds handlers to this address, so a recorder hears only what is sent during
    // its own lifetime. The list must match the one in the destructor: a handler left out there
    // would stay registered on a dead object.
    EventRecorder() {
        using orvo::EventManager;
        EventManager::RegisterHandler<&EventRecorder::OnInitial>(this);
        EventManager::RegisterHandler<&EventRecorder::OnReady>(this);
        EventManager::RegisterHandler<&EventRecorder::OnPlaying>(this);
        EventManager::RegisterHandler<&EventRecorder::OnPlayingEnd>(this);
        EventManager::RegisterHandler<&EventRecorder::OnPaused>(this);
        EventManager::RegisterHandler<&EventRecorder::OnWon>(this);
        EventManager::RegisterHandler<&EventRecorder::OnFailed>(this);
    }
    ~EventRecorder() {
        using orvo::EventManager;
        EventManager::UnregisterHandler<&EventRecorder::OnInitial>(this);
        EventManager::UnregisterHandler<&EventRecorder::OnReady>(this);
        EventManager::UnregisterHandler<&EventRecorder::OnPlaying>(this);
        EventManager::UnregisterHandler<&EventRecorder::OnPlayingEnd>(this);
        EventManager::UnregisterHandler<&EventRecorder::OnPaused>(this);
        EventManager::UnregisterHandler<&EventRecorder::OnWon>(this);
        EventManager::UnregisterHandler<&EventRecorder::OnFailed>(this);
    }
    // A copy would never have been registered, yet its destructor would unregister seven handlers,
    // so copying is ruled out.
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    void OnInitial(const orvo::GameInitialEvent& e) { Note("GameInitialEvent", e.GameInitialState()); }
    void OnReady(const orvo::GameReadyEvent& e) { Note("GameReadyEvent", e.GameReadyState()); }
    void OnPlaying(const orvo::GamePlayingEvent& e) { Note("GamePlayingEvent", e.GamePlayingState()); }
    void OnPlayingEnd(const orvo::GamePlayingEndEvent&) { events.push_back("GamePlayingEndEvent"); }
    void OnPaused(const orvo::GamePausedEvent& e) { Note("GamePausedEvent", e.GameState()); }
    void OnWon(const orvo::GameWonEvent& e) { Note("GameWonEvent", e.GameState()); }
    void OnFailed(const orvo::GameFailedEvent& e) { Note("GameFailedEvent", e.GameState()); }

private:
    // A null state and an inactive one are marked alike: an active ready state gives
    // "GameReadyEvent", the other two cases give "GameReadyEvent (inactive)". A test that compares
    // events with the plain names therefore checks the activity too.
    void Note(const char* name, const orvo::BaseGameState* state) {
        // The state is already active when its event goes out.
        events.push_back(std::string(name) + (state && state->IsStateActive() ? "" : " (inactive)"));
        lastState = state;
    }
};

class GameStateTest : public probe::SystemsTest {
protected:
    // The base set-up has to come first because the templates are added to a system fetched
    // through Orvo. They are in place before a test body can build a state system that opens its
    // windows.
    void SetUp() override {
        SystemsTest::SetUp();
        AddWindowTemplates();
    }

    static void AddWindowTemplates() { state_windows::AddTo(*orvo::Orvo::GetSystem<orvo::WindowSystem>()); }

    // A state system configured before it initialises, as its scene data would be.
    static orvo::GameStateSystem* MakeGameStates(const std::function<void(orvo::GameStateSystem&)>& configure = {}) {
        orvo::GameStateSystem* system;
        {
            // The inner block ends the scope before the return. The system initialises only after
            // configure has run, and the caller receives it with the scope already closed.
            engine::World::BuildScope build;
            system = engine::SceneObject::Create("GameStateSystem")->AddComponent<orvo::GameStateSystem>();
            // The default argument is an empty function, which tests as false; calling it would
            // throw std::bad_function_call.
            if (configure) configure(*system);
        }
        return system;
    }

    // Finds a state by dynamic type, so asking for a base class returns the first entry derived
    // from it, in the order of gameStates. The system keeps ownership of the result, and null
    // means that no entry fits.
    template <class TState>
    static TState* StateOf(orvo::GameStateSystem& system) {
        for (const auto& state : system.gameStates)
            if (auto* typed = dynamic_cast<TState*>(state.get())) return typed;
        return nullptr;
    }
};

}  // namespace gamestate_test
