// A game scene (one of the scene system's game scenes, matched by path) was unloaded; sent
// before the SceneUnloadedEvent of the same unload.
#pragma once

#include "engine/scene/Scene.h"
#include "framework/core/CustomEvent.h"

namespace orvo {

class GameSceneUnloadedEvent final : public CustomEvent<GameSceneUnloadedEvent> {
public:
    static GameSceneUnloadedEvent Create(engine::Scene scene) {
        GameSceneUnloadedEvent e;
        e._scene = scene;
        return e;
    }
    engine::Scene Scene() const { return _scene; }

private:
    engine::Scene _scene;
};

}  // namespace orvo
