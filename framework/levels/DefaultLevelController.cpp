// Content through the spawn controllers, pools emptied on the way out.
#include "framework/levels/DefaultLevelController.h"

#include "engine/scene/Find.h"
#include "framework/levels/GamePlayPoolSystem.h"

namespace orvo {

// Loading and unloading share one list of spawn controllers, filled by whichever asks first, so
// both walk it in the same order. Each does its work in one go, then yields a frame. Without a
// current level, loading spawns nothing, but unloading still runs in full.
orvo::SceneReference DefaultLevelController::sceneReference() const {
    auto* scenes = Orvo::GetSystem<SceneSystem>();
    if (!scenes || scenes->GameScenes().empty()) return {};
    return scenes->GameScenes()[0];
}

const std::vector<engine::Ref<LevelDataSpawnController>>& DefaultLevelController::SpawnControllers() {
    if (!_spawnControllersFound) {
        // Set before the search, so even an empty result is final and controllers activated later
        // are not picked up.
        _spawnControllersFound = true;
        for (LevelDataSpawnController* controller : engine::FindObjectsOfType<LevelDataSpawnController>())
            _spawnControllers.emplace_back(controller);
    }
    return _spawnControllers;
}

engine::Routine DefaultLevelController::LoadLevelAssetsAndConfiguration() {
    if (currentLevel)
        for (const auto& controller : SpawnControllers())
            if (controller) controller->Spawn(*currentLevel);
    co_await engine::NextFrame{};
}

engine::Routine DefaultLevelController::UnLoadLevelAssetsAndConfiguration() {
    for (const auto& controller : SpawnControllers())
        if (controller) controller->Despawn();
    // Comes last, to also take back copies handed out during the Despawn calls.
    if (auto* pools = Orvo::GetSystem<GamePlayPoolSystem>()) pools->DespawnAll();
    co_await engine::NextFrame{};
}

}  // namespace orvo
