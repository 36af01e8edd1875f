// A game scene (one of the scene system's game scenes, matched by path) was loaded; sent
// before the SceneLoadedEvent of the same load.
#pragma once

#include "engine/scene/Scene.h"
#include "framework/core/CustomEvent.h"

namespace orvo {

class GameSceneLoadedEvent final : public CustomEvent<GameSceneLoadedEvent> {
public:
    static GameSceneLoadedEvent Create(engine::Scene scene) {
        GameSceneLoadedEvent e;
        e._scene = scene;
        return e;
    }
    engine::Scene Scene() const { return _scene; }

private:
    engine::Scene _scene;
};

}  // namespace orvo
