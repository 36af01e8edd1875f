// Where a room stands on the board: how far it is turned and which board cell its reference cell
// covers, and the footprint and doors that follow from that in board cells.
#pragma once

#include <vector>

#include "game/content/Geometry.h"
#include "game/content/RoomTemplate.h"

namespace house {

struct Placement {
    int turns = 0;     // quarter turns from the authored orientation, 0..3 (taps in the tray)
    CellPos at{0, 0};  // the board cell under the reference cell, after turning

    bool operator==(const Placement&) const = default;
};

// A room's footprint and doors in board cells. cells[i] is the template's cells[i] moved there, so
// cells[0] is the reference cell.
struct PlacedShape {
    std::vector<CellPos> cells;
    std::vector<RoomDoor> doors;  // cell in board cells, side turned

    // The world position of the room's pivot at this placement.
    glm::vec3 SnapPosition() const { return house::SnapPosition(cells); }
};

// The template turned by placement.turns about its reference cell and moved so that the reference
// cell lies on placement.at.
PlacedShape Place(const RoomTemplate& room, Placement placement);

// Whether two placed doors meet: their cells are edge neighbours, each door is on the side facing
// the other cell, and the ids are equal.
bool DoorsMeet(const RoomDoor& a, const RoomDoor& b);

}  // namespace house
