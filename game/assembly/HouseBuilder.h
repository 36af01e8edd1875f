// Makes a level's content object from a house that designers write in content/houses: the board
// with a cell object per existing cell, the house's own rooms standing on it (the hall connected),
// the roof and trees of the end sequence, and the garden around it. The root carries the
// CustomLevelController the level spawn manager expects, the RoomInitializer that prepares the
// house's rooms and the EndSequence that finishes the level.
//
//   engine::Templates::Register(HouseBuilder::MakeTemplate(content, "house_01"));
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "framework/levels/CustomLevelController.h"
#include "game/content/GameContent.h"

namespace house {

struct HouseLook {
    static constexpr engine::Color BoardTile{0.93f, 0.90f, 0.84f, 1};  // every other tile 10 % darker
    static constexpr float CellSlabHeight = 0.2f;     // board cell boxes: their top is the floor, y = 0
    static constexpr float PlinthHeight = 0.2f;       // the stone under the board's tiles
    static constexpr float RoomFloorY = 0.1f;         // rooms stand this high, as dropped rooms land
    static constexpr float RoofThickness = 0.1f;      // the roof's slabs
    static constexpr float RoofEaveOverhang = 0.25f;  // how far the slopes reach past the front and back walls
    static constexpr float RoofGableOverhang = 0.1f;  // and past the side walls
    static constexpr float RoofClearance = 0.08f;     // between the slopes and the raised walls' tops
    static constexpr float RoofRowDepth = 0.25f;      // one row of roof tiles, across the slope
    static constexpr float FlowerBedGap = 0.45f;      // from the plot's edge out to the flower beds
    static constexpr float TreeHeight = 1.6f;         // trees wait this far below the ground
    static constexpr float BushInset = 1.2f;   // the garden's bushes stand this far out from the outer cells' middles
    static constexpr float BushReach = 1.45f;  // and their crowns reach this far out
    static constexpr float CameraDuration = 1.0f;  // the end sequence's camera move
};

class HouseBuilder {
public:
    // The registered name of a house's builder: "houses/<name>", or "houses/<name>/plain" for the
    // house whose rooms' mats show only that a door is there.
    static std::string TemplateName(std::string_view houseName, DoorHints hints = DoorHints::Ids);

    // A template whose root carries the CustomLevelController. The content must hold the house and
    // every room it names (validated content does); the builder keeps the content alive.
    static engine::Template MakeTemplate(std::shared_ptr<const GameContent> content, const std::string& houseName,
                                         DoorHints hints = DoorHints::Ids);

    // Fills root (at the world origin) with the house; throws std::invalid_argument naming a house
    // room whose template the content lacks.
    static orvo::CustomLevelController* Build(engine::SceneObject& root, const HouseLayout& house,
                                              const GameContent& content, DoorHints hints = DoorHints::Ids);
};

}  // namespace house
