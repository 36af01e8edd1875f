// Registering the content's templates, the level list and the scenes.
#include "game/assembly/GameSetup.h"

#include <set>
#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "game/assembly/GameLevels.h"
#include "game/assembly/HouseBuilder.h"
#include "game/assembly/LevelScene.h"
#include "game/assembly/RoomBuilder.h"
#include "game/screens/CompletionToast.h"
#include "game/screens/ScreenTemplates.h"

namespace house {

std::shared_ptr<orvo::AllLevels> GameSetup::RegisterTemplates(const std::shared_ptr<const GameContent>& content) {
    for (const auto& [name, room] : content->rooms) engine::Templates::Register(RoomBuilder::MakeTemplate(room));
    for (const auto& [name, house] : content->houses)
        engine::Templates::Register(HouseBuilder::MakeTemplate(content, name));
    // Levels whose mats show only doors play the same rooms and house with plain mats.
    std::set<std::string, std::less<>> plainRooms, plainHouses;
    for (const LevelRecord& level : content->levels) {
        if (level.doorHints == DoorHints::Ids) continue;
        for (const auto& entry : level.rooms)
            if (entry && plainRooms.insert(*entry).second)
                engine::Templates::Register(RoomBuilder::MakeTemplate(*content->FindRoom(*entry), level.doorHints));
        if (plainHouses.insert(level.house).second)
            engine::Templates::Register(HouseBuilder::MakeTemplate(content, level.house, level.doorHints));
    }
    return GameLevels::MakeAllLevels(*content);
}

void GameSetup::Register(const std::shared_ptr<const GameContent>& content, Options options) {
    orvo::BootSceneSettings boot;
    boot.allLevels = RegisterTemplates(content);
    boot.levelScenePath = LevelScene::Path;
    boot.levelSceneBuilder = [content](engine::Scene scene) { LevelScene::Build(scene, *content); };
    boot.windowTemplates = ScreenTemplates::Windows();
    boot.addToBootScene = [options](engine::Scene /*bootScene*/) {
        engine::Instantiate(ScreenTemplates::StaticCanvas(options.fingerCursor));
        engine::Instantiate(ScreenTemplates::OpeningLoader());
        engine::SceneObject::Create("CompletionToast")->AddComponent<CompletionToast>();
    };
    orvo::RegisterBootScene(std::move(boot));
}

}  // namespace house
