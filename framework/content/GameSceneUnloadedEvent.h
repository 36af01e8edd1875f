// A game scene (one of the scene system's game scenes, matched by path) was unloaded; sent
// before the SceneUnloadedEvent of the same unload.
#pragma once

#include "framework/content/SceneEvent.h"

namespace orvo {

class GameSceneUnloadedEvent final : public SceneEvent<GameSceneUnloadedEvent> {};

}  // namespace orvo
