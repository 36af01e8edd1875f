// The bridge between the gesture reports and the pointer router.
#include "engine/ui/ConnectGestures.h"

#include "engine/core/Context.h"
#include "engine/input/Gestures.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {
namespace {

// A fixed listener object: its (object, method) pairs are what the reports use to keep one
// listener per pair, which makes connecting twice harmless.
struct GestureBridge {
    void OnDown(const Finger& finger) { EventSystem::PointerDown(finger.index, finger.screenPosition); }
    void OnUp(const Finger& finger) { EventSystem::PointerUp(finger.index, finger.screenPosition); }
};

GestureBridge& Bridge() { return ContextState<GestureBridge>(); }

}  // namespace

void ConnectGestures() {
    Gestures::SetOverUITest(&EventSystem::IsPointerOverUI);
    Gestures::OnFingerDown().Add(&Bridge(), &GestureBridge::OnDown);
    Gestures::OnFingerUp().Add(&Bridge(), &GestureBridge::OnUp);
}

void DisconnectGestures() {
    Gestures::SetOverUITest(nullptr);
    Gestures::OnFingerDown().Remove(&Bridge(), &GestureBridge::OnDown);
    Gestures::OnFingerUp().Remove(&Bridge(), &GestureBridge::OnUp);
}

}  // namespace engine::ui
