// One record of content/levels.json: which controller loads it, its time limit, its house, the
// rooms of its tray, its camera, and how much its door mats tell.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/content/CameraPlacement.h"

namespace house {

// How much a level's door mats tell the player.
enum class DoorHints {
    Ids,    // each mat shows its door's mark: doors that meet show the same mark
    Doors,  // every mat looks the same: it shows only that a door is there
};

// The level controller classes under the game's level system, by the names level records use.
// A level naming any other class would find no controller and never load.
inline constexpr std::array<std::string_view, 2> LEVEL_CONTROLLER_CLASSES = {"DefaultLevelController",
                                                                             "BonusLevelController"};

struct LevelRecord {
    std::string id;
    std::string controller = "DefaultLevelController";  // the level controller class that loads it
    int seconds = 0;                                    // time limit; 0 means none
    std::string house;                                  // house name
    // Room template names in tray order. An empty entry makes no room but still uses its slot
    // index (the room after it is made at the position of slot i + 1).
    std::vector<std::optional<std::string>> rooms;
    CameraPlacement camera;
    DoorHints doorHints = DoorHints::Ids;
    // How many different finished houses the designer means the level to have; the level checker
    // fails a level with any other number.
    int finishedHouses = 1;
};

}  // namespace house
