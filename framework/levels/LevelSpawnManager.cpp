// Level content: one copy of the level's template while the level is loaded.
#include "framework/levels/LevelSpawnManager.h"

#include "engine/core/Log.h"
#include "engine/scene/Template.h"
#include "framework/levels/CustomLevelController.h"

namespace orvo {

void LevelSpawnManager::Spawn(const LevelData& data) {
    if (!data.LevelController.IsValid()) return;
    Despawn();
    engine::SceneObject* content = engine::Instantiate(data.LevelController, glm::vec3(0), glm::quat(1, 0, 0, 0));
    _instantiatedContent = content;
    instantiatedLevelController = content->GetComponent<CustomLevelController>();
    if (!instantiatedLevelController)
        engine::Log::Warning("Level content '{}' of level '{}' has no CustomLevelController at its root.",
                             data.LevelController.name(), data.ID());
}

void LevelSpawnManager::Despawn() {
    // Destroyed at once: the next level's content may be made within this same frame.
    if (engine::SceneObject* content = _instantiatedContent.Get()) engine::DestroyImmediate(content);
    _instantiatedContent.Reset();
    instantiatedLevelController.Reset();
}

CustomLevelController* LevelSpawnManager::InstantiatedLevelController() const {
    return instantiatedLevelController.Get();
}

}  // namespace orvo
