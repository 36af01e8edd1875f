// Level records to level data.
#include "game/assembly/GameLevels.h"

#include <stdexcept>

#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "framework/levels/ClassTypeReference.h"
#include "game/assembly/HouseBuilder.h"
#include "game/assembly/RoomBuilder.h"

namespace house {

// Converts content records into the level system's own types: MakeAllLevels calls MakeLevel for
// each record, which calls MakeCamera for the view. Rooms are passed on as template names only,
// while the house template is looked up at once, so a missing house stops the conversion here.
orvo::CameraDataSO GameLevels::MakeCamera(const CameraPlacement& camera) {
    return {.orthoSize = camera.orthoSize, .pos = camera.pos, .rot = engine::QuatFromEuler(camera.rot)};
}

std::shared_ptr<orvo::LevelData> GameLevels::MakeLevel(const LevelRecord& record) {
    auto level = std::make_shared<orvo::LevelData>(record.id, orvo::ClassTypeReference(record.controller));
    level->seconds = record.seconds;

    auto rooms = std::make_shared<orvo::RoomDataSO>();
    rooms->name = record.id;
    // An empty entry still adds an element, so the rooms after it keep their index in the list.
    for (const auto& entry : record.rooms)
        rooms->roomList.push_back(entry ? RoomBuilder::TemplateName(*entry, record.doorHints) : "");
    level->roomData = std::move(rooms);
    level->cameraData = std::make_shared<orvo::CameraDataSO>(MakeCamera(record.camera));

    // The door-hint flag is part of both the room and the house lookup names, so one record uses
    // the same setting for both.
    const std::string houseTemplate = HouseBuilder::TemplateName(record.house, record.doorHints);
    const engine::Template* content = engine::Templates::Find(houseTemplate);
    if (!content)
        throw std::invalid_argument("level '" + record.id + "': house template '" + houseTemplate +
                                    "' is not registered");
    level->LevelController = *content;
    return level;
}

std::shared_ptr<orvo::AllLevels> GameLevels::MakeAllLevels(const GameContent& content) {
    auto levels = std::make_shared<orvo::AllLevels>();
    // Levels keep the order of the records. An exception from one record leaves the caller with no
    // list at all, not a shorter one.
    for (const LevelRecord& record : content.levels) levels->Levels.push_back(MakeLevel(record));
    return levels;
}

}  // namespace house
