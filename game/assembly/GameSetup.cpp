// Registering the content's templates, the level list and the scenes.
#include "game/assembly/GameSetup.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "framework/audio/VibrationSystem.h"
#include "framework/input/InputSystem.h"
#include "game/assembly/GameLevels.h"
#include "game/assembly/HouseBuilder.h"
#include "game/assembly/LevelScene.h"
#include "game/assembly/RoomBuilder.h"

namespace house {
namespace {

template <class T>
bool SceneHas(engine::Scene scene) {
    for (const engine::SceneObject* root : scene.GetRootObjects())
        if (root->GetComponent<T>()) return true;
    return false;
}

// The systems the puzzle needs in the start-up scene beside the framework's own: touch input (a
// level's touches become pointer events only while it is up) and vibration. One each, so a start-up
// scene that already brings one keeps it.
template <class T>
void AddSystemOnce(engine::Scene scene, const char* name) {
    if (!SceneHas<T>(scene)) engine::SceneObject::Create(name)->AddComponent<T>();
}

}  // namespace

std::shared_ptr<orvo::AllLevels> GameSetup::RegisterTemplates(const std::shared_ptr<const GameContent>& content) {
    for (const auto& [name, room] : content->rooms) engine::Templates::Register(RoomBuilder::MakeTemplate(room));
    for (const auto& [name, house] : content->houses)
        engine::Templates::Register(HouseBuilder::MakeTemplate(content, name));
    return GameLevels::MakeAllLevels(*content);
}

void GameSetup::Register(const std::shared_ptr<const GameContent>& content) {
    orvo::BootSceneSettings boot;
    boot.allLevels = RegisterTemplates(content);
    boot.levelScenePath = LevelScene::Path;
    boot.levelSceneBuilder = [content](engine::Scene scene) { LevelScene::Build(scene, *content); };
    boot.addToBootScene = [](engine::Scene scene) {
        AddSystemOnce<orvo::InputSystem>(scene, "InputSystem");
        AddSystemOnce<orvo::VibrationSystem>(scene, "VibrationSystem");
    };
    orvo::RegisterBootScene(std::move(boot));
}

}  // namespace house
