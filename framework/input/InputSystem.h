// Turns the gesture service's finger reports into the game's pointer and pan events. Input is
// closed until a level is loaded and closed again when it is unloaded; touches that begin on the
// user interface send no pointer-down, tap or pan (their release still sends a pointer-up); the
// first pointer-down of every level sends FirstInputEvent and starts play.
#pragma once

#include "engine/input/Finger.h"
#include "framework/core/BaseSystem.h"
#include "framework/levels/LevelLoadedEvent.h"
#include "framework/levels/LevelUnloadedEvent.h"

namespace orvo {

class InputSystem : public BaseSystem<InputSystem> {
public:
    // A level is loaded: reports are turned into events.
    bool IsEnabled() const { return canGetInput; }
    bool IsFirstInputGiven() const { return isFirstInputGiven; }
    bool IsDragActive() const { return dragActive; }

    // Registers for the level events, listens to the four finger reports and connects the
    // gestures to the UI's pointer routing.
    void Initialize() override;
    void DeInitialize() override;

    // The finger reports.
    void PointerDown(const engine::Finger& finger);
    void DragStart(const engine::Finger& finger);
    void DragExecuting(const engine::Finger& finger);
    void PointerClick(const engine::Finger& finger);
    void PointerUp(const engine::Finger& finger);
    void DragEnd(const engine::Finger& finger);
    void FirstInputCheck();

    void OnLevelLoaded(const LevelLoadedEvent& levelLoadedEvent);
    void OnLevelUnloaded(const LevelUnloadedEvent& levelUnloadedEvent);

private:
    bool isFirstInputGiven = false;
    bool canGetInput = false;
    bool dragActive = false;
};

}  // namespace orvo
