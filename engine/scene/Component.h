// Base of every behaviour attached to a scene object: lifetime hooks, the enabled flag, execution
// order, component search and the routines the component owns.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineOwner.h"
#include "engine/scene/Object.h"

namespace engine {

class SceneObject;
class Transform;

class Component : public Object, public RoutineOwner {
public:
    // Classes set their own to run their hooks earlier (lower) or later (higher) than others.
    static constexpr int ExecutionOrder = 0;

    Component() = default;
    ~Component() override;

    SceneObject& sceneObject() const { return *_object; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and alive.
    bool isActiveAndEnabled() const;
    int executionOrder() const { return _order; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Routines owned by this component end when its object is deactivated or destroyed. Starting one
    // on an inactive object logs a warning and does not run it.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Hooks, in the order the frame loop and the lifetime call them.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class SceneObject;
    friend class World;

    SceneObject* _object = nullptr;
    int _order = 0;
    uint64_t _serial = 0;
    bool _enabled = true;
    bool _created = false;       // OnCreate ran
    bool _enableCalled = false;  // OnEnable ran without a matching OnDisable
    bool _started = false;
    bool _queued = false;  // waiting in the current build for its hooks
    bool _destroying = false;
    bool _hasStart = false;
    bool _hasUpdate = false;
    bool _hasLateUpdate = false;
};

}  // namespace engine
