// The puzzle state of a house's floor: which cells exist, which room occupies each, and the doors
// of the rooms connected to the hall. It answers the two questions a drop asks, "does the
// footprint fit here?" and "does it stand in its correct place?", for the solver and the game.
#pragma once

#include <optional>
#include <vector>

#include "game/content/Geometry.h"
#include "game/content/Placement.h"

namespace house {

class Board {
public:
    static constexpr int NO_ROOM = -1;
    static constexpr int MAX_SIDE = 16;  // the largest width or height content may use

    Board() = default;
    // cells is row-major (index y * width + x), true where the house has a cell; its size must be
    // width * height and both sides must lie in 1..MAX_SIDE (std::invalid_argument otherwise).
    Board(int width, int height, std::vector<bool> cells);

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool InBounds(CellPos cell) const;
    bool HasCell(CellPos cell) const;    // on the board and not a hole
    bool IsFree(CellPos cell) const;     // an existing cell no room occupies
    int OccupantAt(CellPos cell) const;  // the occupying room's id, or NO_ROOM
    int FreeCellCount() const;

    // A room fits when every footprint cell lies over an existing board cell that no room occupies.
    bool Fits(const PlacedShape& shape) const;
    // Claims the footprint's cells for room (any id >= 0 the caller chooses); does not test them.
    void Occupy(const PlacedShape& shape, int room);
    // A room connected to the hall: its doors become doors that others can meet.
    void Connect(const PlacedShape& shape, int room);
    // Frees the room's cells and withdraws its doors (a picked-up room is no longer connected).
    void Release(int room);

    // True when one of the shape's doors meets a door of a connected room: the neighbour across
    // that side holds a connected door on the opposite side with the same id. A door that faces a
    // hole, the board's edge or an unconnected room meets nothing; a shape without doors is never
    // in its correct place.
    bool IsInCorrectPlace(const PlacedShape& shape) const;

    // The id of the connected door on that side of that cell, or nothing.
    std::optional<int> ConnectedDoorId(CellPos cell, Side side) const;

private:
    struct DoorSlot {
        int room = NO_ROOM;
        int id = 0;
    };
    size_t Index(CellPos cell) const { return CellIndex(cell, _width); }  // for cells in bounds
    const DoorSlot* ConnectedDoor(CellPos cell, Side side) const;

    int _width = 0;
    int _height = 0;
    std::vector<bool> _cells;
    std::vector<int> _occupant;        // per cell
    std::vector<DoorSlot> _doorSlots;  // per cell and side: index * 4 + side
};

}  // namespace house
