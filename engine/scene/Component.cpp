// Component state and the routines a component owns.
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/routine/Scheduler.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

// Owner-side half of the component: state queries go through the attached object, while routine
// calls pass to the shared scheduler with this component as owner.
Component::~Component() = default;

Transform& Component::transform() const { return _object->transform(); }
const std::string& Component::name() const { return _object->name(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // The flag is already stored here, so the refresh sees the new value; setting the same value
    // again never gets this far.
    World::Get().RefreshState(this);
}

bool Component::isActiveAndEnabled() const { return IsAlive() && _enabled && _created && _object->activeInHierarchy(); }

RoutineHandle Component::StartRoutine(Routine routine) {
    // The component's own enabled flag isn't tested, so a disabled component on an active object
    // can still start routines.
    if (!IsAlive() || !_object->activeInHierarchy()) {
        Log::Warning("Routine couldn't be started because the object '{}' is inactive!", name());
        return {};
    }
    return Scheduler::Get().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle) { Scheduler::Get().Stop(handle); }

void Component::StopAllRoutines() { Scheduler::Get().StopOwnedBy(this); }

}  // namespace engine
