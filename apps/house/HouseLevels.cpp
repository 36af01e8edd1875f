// Content level records to framework level records.
#include "HouseLevels.h"

#include "engine/scene/Transform.h"
#include "framework/levels/CameraDataSO.h"
#include "framework/levels/ClassTypeReference.h"
#include "framework/levels/LevelData.h"
#include "framework/levels/RoomDataSO.h"
#include "game/content/ContentLoader.h"

namespace house_app {
namespace {

// Makes a new room list and camera data for each record, so two levels never share them and
// changing one leaves the other alone. The record's Euler angles become a quaternion on the way.
std::shared_ptr<orvo::LevelData> ToLevelData(const house::LevelRecord& record) {
    auto level = std::make_shared<orvo::LevelData>(record.id, orvo::ClassTypeReference(record.controller));
    level->seconds = record.seconds;
    auto rooms = std::make_shared<orvo::RoomDataSO>();
    rooms->name = record.house;
    // A room without a value is kept as an empty string, not dropped, so the rooms after it keep
    // their index.
    for (const auto& room : record.rooms) rooms->roomList.push_back(room.value_or(""));
    level->roomData = std::move(rooms);
    level->cameraData = std::make_shared<orvo::CameraDataSO>(
        orvo::CameraDataSO{record.camera.orthoSize, record.camera.pos, engine::QuatFromEuler(record.camera.rot)});
    return level;
}

}  // namespace

std::shared_ptr<orvo::AllLevels> BuiltInLevels() {
    auto levels = std::make_shared<orvo::AllLevels>();
    for (int i = 0; i < 10; ++i) {
        house::LevelRecord record;
        record.id = (i < 10 ? "builtin-0" : "builtin-") + std::to_string(i);
        // Levels 0 to 4 get 0 seconds, levels 5 to 9 get 60.
        record.seconds = i >= 5 ? 60 : 0;
        levels->Levels.push_back(ToLevelData(record));
    }
    return levels;
}

LevelSource LoadLevels(const std::filesystem::path& contentFolder) {
    LevelSource source;
    std::error_code error;
    // With the error code, a failed lookup does not throw but counts as not found, so it leads to
    // the built-in list too.
    if (!std::filesystem::exists(contentFolder / "levels.json", error)) {
        source.levels = BuiltInLevels();
        source.origin = "the built-in list (no " + (contentFolder / "levels.json").string() + ")";
        return source;
    }
    house::ContentLoadResult loaded = house::ContentLoader::Load(contentFolder);
    // A list with problems is not replaced by the built-in one: levels stays null, so the caller
    // must look at it before use.
    if (!loaded.Ok()) {
        for (const house::ContentProblem& problem : loaded.problems) source.problems.push_back(problem.ToString());
        return source;
    }
    source.levels = std::make_shared<orvo::AllLevels>();
    for (const house::LevelRecord& record : loaded.content->levels) source.levels->Levels.push_back(ToLevelData(record));
    source.origin = (contentFolder / "levels.json").string();
    return source;
}

}  // namespace house_app
