// The finger reports as pointer and pan events, gated by the level events.
#include "framework/input/InputSystem.h"

#include "engine/input/Gestures.h"
#include "engine/ui/ConnectGestures.h"
#include "framework/core/EventManager.h"
#include "framework/core/Orvo.h"
#include "framework/gamestates/GameStateSystem.h"
#include "framework/input/FirstInputEvent.h"
#include "framework/input/PanBeganEvent.h"
#include "framework/input/PanEndedEvent.h"
#include "framework/input/PanExecutingEvent.h"
#include "framework/input/PointerDownEvent.h"
#include "framework/input/PointerTapEvent.h"
#include "framework/input/PointerUpEvent.h"

namespace orvo {

// Turns the gesture service's finger reports into pointer and pan events for the level being
// played. Level loads and unloads open and close one gate, canGetInput, which the finger handlers
// test before they send anything. A touch outside the user interface runs the first-input check,
// sends the pointer-down and then begins the pan; updates and the release follow the pan through
// the shared dragActive flag. Initialize and DeInitialize pair up, so a report hooked in one has
// to be unhooked in the other.
void InputSystem::Initialize() {
    BaseSystem::Initialize();
    EventManager::RegisterHandler<&InputSystem::OnLevelLoaded>(this);
    EventManager::RegisterHandler<&InputSystem::OnLevelUnloaded>(this);
    // Whether a finger is over the user interface comes from the UI's own hit test, and the UI
    // hears the same fingers, so its buttons work from the same touches.
    engine::ui::ConnectGestures();
    engine::Gestures::OnFingerDown().Add(this, &InputSystem::PointerDown);
    engine::Gestures::OnFingerUpdate().Add(this, &InputSystem::DragExecuting);
    engine::Gestures::OnFingerTap().Add(this, &InputSystem::PointerClick);
    engine::Gestures::OnFingerUp().Add(this, &InputSystem::PointerUp);
}

void InputSystem::DeInitialize() {
    BaseSystem::DeInitialize();
    EventManager::UnregisterHandler<&InputSystem::OnLevelLoaded>(this);
    EventManager::UnregisterHandler<&InputSystem::OnLevelUnloaded>(this);
    engine::Gestures::OnFingerDown().Remove(this, &InputSystem::PointerDown);
    engine::Gestures::OnFingerUpdate().Remove(this, &InputSystem::DragExecuting);
    engine::Gestures::OnFingerTap().Remove(this, &InputSystem::PointerClick);
    engine::Gestures::OnFingerUp().Remove(this, &InputSystem::PointerUp);
}

void InputSystem::PointerDown(const engine::Finger& finger) {
    if (!canGetInput || finger.isOverGui) return;
    FirstInputCheck();
    PointerDownEvent::Create(finger).Send();
    DragStart(finger);
}

void InputSystem::DragStart(const engine::Finger& finger) {
    if (!canGetInput) return;
    // One flag serves all fingers, so a second touch during a pan sends another PanBeganEvent and
    // leaves the flag true.
    dragActive = true;
    PanBeganEvent::Create(finger).Send();
}

void InputSystem::DragExecuting(const engine::Finger& finger) {
    // A touch that began on the user interface never raised dragActive, so by itself it sends no
    // pan events here.
    if (!canGetInput || !dragActive) return;
    PanExecutingEvent::Create(finger).Send();
}

void InputSystem::PointerClick(const engine::Finger& finger) {
    if (!canGetInput || finger.isOverGui) return;
    PointerTapEvent::Create(finger).Send();
}

void InputSystem::PointerUp(const engine::Finger& finger) {
    if (!canGetInput) return;
    PointerUpEvent::Create(finger).Send();
    DragEnd(finger);
}

void InputSystem::DragEnd(const engine::Finger& finger) {
    // Without a running pan the release ends with its PointerUpEvent alone, as for a touch that
    // began on the user interface.
    if (!canGetInput || !dragActive) return;
    PanEndedEvent::Create(finger).Send();
    dragActive = false;
}

void InputSystem::FirstInputCheck() {
    if (isFirstInputGiven) return;
    FirstInputEvent::Create().Send();
    Orvo::GetSystem<GameStateSystem>()->StartGame();
    // Set last: while FirstInputEvent is sent and StartGame runs, IsFirstInputGiven still answers
    // false. PointerDown sends its own event only after this.
    isFirstInputGiven = true;
}

void InputSystem::OnLevelLoaded(const LevelLoadedEvent& /*levelLoadedEvent*/) {
    // Lowered at each load, so the next accepted pointer-down starts play again.
    isFirstInputGiven = false;
    canGetInput = true;
}

void InputSystem::OnLevelUnloaded(const LevelUnloadedEvent& /*levelUnloadedEvent*/) { canGetInput = false; }

}  // namespace orvo
