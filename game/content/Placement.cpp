// Turning and moving a template onto the board, and the door-meeting rule.
#include "game/content/Placement.h"

namespace house {

// Turns each cell and door about the template's first cell and shifts it onto the board; without
// cells there is no reference, so the shape stays empty.
PlacedShape Place(const RoomTemplate& room, Placement placement) {
    PlacedShape shape;
    if (room.cells.empty()) return shape;
    CellPos reference = room.cells.front();
    shape.cells.reserve(room.cells.size());
    for (CellPos c : room.cells) shape.cells.push_back(placement.at + TurnOffset(c - reference, placement.turns));
    shape.doors.reserve(room.doors.size());
    for (const RoomDoor& d : room.doors)
        shape.doors.push_back(
            {placement.at + TurnOffset(d.cell - reference, placement.turns), TurnSide(d.side, placement.turns), d.id});
    return shape;
}

// The rule is symmetric: opposite sides and one step between the cells hold from either door, so
// the arguments may be swapped.
bool DoorsMeet(const RoomDoor& a, const RoomDoor& b) {
    return a.id == b.id && b.side == Opposite(a.side) && a.cell + SideDirection(a.side) == b.cell;
}

}  // namespace house
