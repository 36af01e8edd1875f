// A level controller named weakly: reads as null once the component behind it is destroyed.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "framework/levels/ILevelController.h"

namespace orvo {

class LevelControllerHandle {
public:
    LevelControllerHandle() = default;
    // Controllers are components; one that is not is held without a liveness check.
    LevelControllerHandle(ILevelController* controller)
        : _controller(controller), _component(dynamic_cast<engine::Component*>(controller)) {}

    ILevelController* Get() const {
        if (!_controller) return nullptr;
        if (_component.id() && !_component) return nullptr;
        return _controller;
    }
    explicit operator bool() const { return Get() != nullptr; }
    ILevelController* operator->() const { return Get(); }

private:
    ILevelController* _controller = nullptr;
    engine::Ref<engine::Component> _component;
};

}  // namespace orvo
