// A room's footprint: its footprint cells in authoring order, the first being the reference cell
// the snap queries start from. Answers whether the footprint fits on free board cells, where it
// would snap, and claims or releases the cells under it.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/house/RoomGrid.h"

namespace house {

class Room;

class RoomGridHandler : public engine::Component {
public:
    house::Room* Room() const;
    void SetRoom(house::Room* room);

    const std::vector<engine::Ref<house::RoomGrid>>& RoomGridList() const { return _roomGridList; }
    void AddRoomGrid(house::RoomGrid* grid) { _roomGridList.emplace_back(grid); }

    // Whether every footprint cell, shifted by a world offset, is over a free board cell (false
    // for a footprint without cells).
    bool IsPlacedOnGrids(glm::vec3 offset = glm::vec3(0));
    // The mean position of the board cells under the shifted footprint cells, leaving out cells
    // that find none; where the room's pivot snaps to. When no cell finds one, the room's own
    // position (it stays where it is).
    glm::vec3 GetPlacedOnGridsPosition(glm::vec3 offset = glm::vec3(0));

    // Every footprint cell claims, or releases, the board cell under it, in order.
    void PlaceRoomGrids();
    void UnplaceRoomGrids();

    // The reference footprint cell, or none.
    house::RoomGrid* GetRoomGrid() const;
    // A new list of the footprint cells that carry a door.
    std::vector<house::RoomGrid*> GetRoomGridsWithDoor() const;

private:
    engine::Ref<house::Room> _room;
    std::vector<engine::Ref<house::RoomGrid>> _roomGridList;
};

}  // namespace house
