// Any scene was loaded (by the scene system or anyone else).
#pragma once

#include "engine/scene/Scene.h"
#include "framework/core/CustomEvent.h"

namespace orvo {

class SceneLoadedEvent final : public CustomEvent<SceneLoadedEvent> {
public:
    static SceneLoadedEvent Create(engine::Scene scene) {
        SceneLoadedEvent e;
        e._scene = scene;
        return e;
    }
    engine::Scene Scene() const { return _scene; }

private:
    engine::Scene _scene;
};

}  // namespace orvo
