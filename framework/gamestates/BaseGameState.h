// Base of the game's state objects: configured data (the delay before a move away from the state)
// and the start and stop steps the state machine runs. One object of each state class sits in the
// game-state system's list.
#pragma once

#include <optional>

#include "framework/core/Orvo.h"
#include "framework/windows/WindowSystem.h"

namespace orvo {

class BaseGameState {
public:
    virtual ~BaseGameState() = default;

    // Configured: when above 0, a move away from this state waits that many seconds of game time.
    float delayForNextState = 0;

    float DelayForNextState() const { return delayForNextState; }
    bool IsStateActive() const { return isStateActive; }

    // Marks the state running, announces it on the bus, then does its own start work (its window).
    void StartState();
    void StopState();

protected:
    // Sends this state's event with the state as its payload.
    virtual void InvokeStateStartEvent() = 0;
    virtual void OnStateStart() {}
    virtual void OnStateStop() {}

    // The state's window: made from its template when none is registered, and shown at once.
    template <class TWindow>
    static void ShowWindow() {
        if (WindowSystem* windows = Orvo::GetSystem<WindowSystem>())
            if (TWindow* window = windows->ForceGet<TWindow>(nullptr)) window->Appear(std::nullopt, std::nullopt);
    }
    // Hidden and deactivated, when it exists.
    template <class TWindow>
    static void HideWindow() {
        if (WindowSystem* windows = Orvo::GetSystem<WindowSystem>())
            if (TWindow* window = windows->Get<TWindow>()) window->Disappear(std::nullopt, std::nullopt, true);
    }

private:
    bool isStateActive = false;
};

}  // namespace orvo
