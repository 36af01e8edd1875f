// Occupancy and connected doors of a house's floor.
#include "game/content/Board.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

namespace house {

// Keeps two tables over one grid: the room standing on each cell, and the door connected on each
// of a cell's four sides. Occupy and Connect fill them separately, overwriting what was there, so
// a caller asks Fits beforehand; Release clears a room from both. IsInCorrectPlace uses the door
// table to match a shape against its neighbours. Construction throws unless the sides are in range
// and there is one flag per cell.
Board::Board(int width, int height, std::vector<bool> cells)
    : _width(width), _height(height), _cells(std::move(cells)) {
    if (width < 1 || height < 1 || width > MAX_SIDE || height > MAX_SIDE)
        throw std::invalid_argument(
            fmt::format("a board is 1 to {} cells a side, not {} x {}", MAX_SIDE, width, height));
    if (_cells.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        throw std::invalid_argument(
            fmt::format("a {} x {} board needs {} cells, {} were given", width, height, width * height, _cells.size()));
    _occupant.assign(_cells.size(), NO_ROOM);
    _doorSlots.assign(_cells.size() * 4, DoorSlot{});
}

bool Board::InBounds(CellPos c) const { return c.x >= 0 && c.y >= 0 && c.x < _width && c.y < _height; }

bool Board::HasCell(CellPos c) const { return InBounds(c) && _cells[Index(c)]; }

bool Board::IsFree(CellPos c) const { return HasCell(c) && _occupant[Index(c)] == NO_ROOM; }

// NO_ROOM covers a free cell, a hole and a place off the board alike; IsFree tells them apart.
int Board::OccupantAt(CellPos c) const { return InBounds(c) ? _occupant[Index(c)] : NO_ROOM; }

int Board::FreeCellCount() const {
    int n = 0;
    for (size_t i = 0; i < _cells.size(); ++i)
        if (_cells[i] && _occupant[i] == NO_ROOM) ++n;
    return n;
}

// A shape without cells fits, since there is nothing to fail the test.
bool Board::Fits(const PlacedShape& shape) const {
    return std::all_of(shape.cells.begin(), shape.cells.end(), [this](CellPos c) { return IsFree(c); });
}

void Board::Occupy(const PlacedShape& shape, int room) {
    for (CellPos c : shape.cells)
        if (HasCell(c)) _occupant[Index(c)] = room;
}

void Board::Connect(const PlacedShape& shape, int room) {
    // Four slots in a row belong to each cell: cell index 5 with side number 2 uses slot 22.
    for (const RoomDoor& d : shape.doors)
        if (InBounds(d.cell)) _doorSlots[Index(d.cell) * 4 + static_cast<size_t>(d.side)] = {room, d.id};
}

// Searches both tables by room number, so it needs no shape and does nothing for a room that is
// not on the board.
void Board::Release(int room) {
    for (int& o : _occupant)
        if (o == room) o = NO_ROOM;
    for (DoorSlot& s : _doorSlots)
        if (s.room == room) s = DoorSlot{};
}

// The pointer leads into the board's own table, so a later Connect or Release can change what it
// shows.
const Board::DoorSlot* Board::ConnectedDoor(CellPos cell, Side side) const {
    if (!InBounds(cell)) return nullptr;
    const DoorSlot& slot = _doorSlots[Index(cell) * 4 + static_cast<size_t>(side)];
    return slot.room == NO_ROOM ? nullptr : &slot;
}

std::optional<int> Board::ConnectedDoorId(CellPos cell, Side side) const {
    const DoorSlot* slot = ConnectedDoor(cell, side);
    return slot ? std::optional<int>(slot->id) : std::nullopt;
}

// Each door looks into the cell it opens onto, at the slot facing back. One neighbour with the
// same door id is enough, even if other doors meet different ids. A shape without doors is never
// in its correct place.
bool Board::IsInCorrectPlace(const PlacedShape& shape) const {
    for (const RoomDoor& d : shape.doors) {
        const DoorSlot* other = ConnectedDoor(d.cell + SideDirection(d.side), Opposite(d.side));
        if (other && other->id == d.id) return true;
    }
    return false;
}

}  // namespace house
