// A game scene (one of the scene system's game scenes, matched by path) was loaded; sent
// before the SceneLoadedEvent of the same load.
#pragma once

#include "framework/content/SceneEvent.h"

namespace orvo {

class GameSceneLoadedEvent final : public SceneEvent<GameSceneLoadedEvent> {};

}  // namespace orvo
