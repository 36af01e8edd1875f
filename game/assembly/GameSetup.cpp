// Registering the content's templates, the level scene and the level list.
#include "game/assembly/GameSetup.h"

#include "engine/scene/Template.h"
#include "game/assembly/GameLevels.h"
#include "game/assembly/HouseBuilder.h"
#include "game/assembly/LevelScene.h"
#include "game/assembly/RoomBuilder.h"

namespace house {

std::shared_ptr<orvo::AllLevels> GameSetup::Register(std::shared_ptr<const GameContent> content) {
    for (const auto& [name, room] : content->rooms) engine::Templates::Register(RoomBuilder::MakeTemplate(room));
    for (const auto& [name, house] : content->houses)
        engine::Templates::Register(HouseBuilder::MakeTemplate(content, name));
    LevelScene::Register(content);
    return GameLevels::MakeAllLevels(*content);
}

}  // namespace house
