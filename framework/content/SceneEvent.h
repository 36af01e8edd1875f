// The payload the four scene records share: the scene that was loaded or unloaded.
#pragma once

#include "engine/scene/Scene.h"
#include "framework/core/CustomEvent.h"

namespace orvo {

template <class TSelf>
class SceneEvent : public CustomEvent<TSelf> {
public:
    static TSelf Create(engine::Scene scene) {
        TSelf e;
        e._scene = scene;
        return e;
    }
    engine::Scene Scene() const { return _scene; }

private:
    engine::Scene _scene;
};

}  // namespace orvo
