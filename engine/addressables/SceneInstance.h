// A scene loaded through the asset catalogue; empty when no scene was loaded.
#pragma once

#include "engine/scene/Scene.h"

namespace engine {

struct SceneInstance {
    Scene scene;

    bool IsValid() const { return scene.IsValid(); }
    bool operator==(const SceneInstance&) const = default;
};

}  // namespace engine
