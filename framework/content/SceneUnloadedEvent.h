// Any scene was unloaded (by the scene system or anyone else).
#pragma once

#include "engine/scene/Scene.h"
#include "framework/core/CustomEvent.h"

namespace orvo {

class SceneUnloadedEvent final : public CustomEvent<SceneUnloadedEvent> {
public:
    static SceneUnloadedEvent Create(engine::Scene scene) {
        SceneUnloadedEvent e;
        e._scene = scene;
        return e;
    }
    engine::Scene Scene() const { return _scene; }

private:
    engine::Scene _scene;
};

}  // namespace orvo
