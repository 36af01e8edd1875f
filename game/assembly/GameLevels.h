// The level list the level system plays, made from the content's level records: each record
// becomes an orvo::LevelData whose rooms name the registered room templates in tray order, whose
// camera is the record's, and whose content template is its house.
#pragma once

#include <memory>

#include "framework/levels/AllLevels.h"
#include "framework/levels/CameraDataSO.h"
#include "framework/levels/LevelData.h"
#include "game/content/CameraPlacement.h"
#include "game/content/GameContent.h"

namespace house {

class GameLevels {
public:
    // The room and house templates must be registered first (GameSetup does both); a record whose
    // house has no registered template throws std::invalid_argument naming both.
    static std::shared_ptr<orvo::AllLevels> MakeAllLevels(const GameContent& content);
    static std::shared_ptr<orvo::LevelData> MakeLevel(const LevelRecord& record);
    static orvo::CameraDataSO MakeCamera(const CameraPlacement& camera);
};

}  // namespace house
