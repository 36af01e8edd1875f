// Loads the ordinary house levels (LevelData): reloads the level scene (game scene 0) and puts the
// level's content up and down through every LevelDataSpawnController of the loaded scenes.
#pragma once

#include <vector>

#include "engine/scene/Ref.h"
#include "framework/levels/BaseLevelController.h"
#include "framework/levels/LevelData.h"
#include "framework/levels/LevelDataSpawnController.h"

namespace orvo {

class DefaultLevelController : public BaseLevelController<LevelData> {
public:
    orvo::SceneReference sceneReference() const override;

    // Spawn(level) on every spawn controller in the order found, then one frame.
    engine::Routine LoadLevelAssetsAndConfiguration() override;
    // Despawn() on every spawn controller, then every in-game pool emptied, then one frame.
    engine::Routine UnLoadLevelAssetsAndConfiguration() override;

    // Every active LevelDataSpawnController of the loaded scenes, found on first use and kept.
    const std::vector<engine::Ref<LevelDataSpawnController>>& SpawnControllers();

private:
    std::vector<engine::Ref<LevelDataSpawnController>> _spawnControllers;
    bool _spawnControllersFound = false;
};

}  // namespace orvo
