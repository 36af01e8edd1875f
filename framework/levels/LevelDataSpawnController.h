// Base of the scene components that put up a level's content from its LevelData and take it down.
// The default level controller finds every active one in the loaded scenes once and drives them
// at each level change, so they live in a scene that stays loaded (the boot scene).
#pragma once

#include "engine/scene/Component.h"
#include "framework/levels/ISpawnManager.h"
#include "framework/levels/LevelData.h"

namespace orvo {

class LevelDataSpawnController : public engine::Component, public ISpawnManager<LevelData> {
public:
    void Spawn(const LevelData& data) override = 0;
    void Despawn() override = 0;
};

}  // namespace orvo
