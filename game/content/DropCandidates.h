// Every place where each tray room of a level fits on the starting board, as bit masks of cells and
// door slots, so that searches over drop sequences can test a drop in a few word operations. The
// solver and the level measure both search over these.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "game/content/LevelPuzzle.h"
#include "game/content/Placement.h"

namespace house {

// Board cells as bits, index y * width + x; boards are at most 16 x 16.
struct CellMask {
    std::array<uint64_t, 4> bits{};
    void Set(int i) { bits[static_cast<size_t>(i >> 6)] |= uint64_t{1} << (i & 63); }
    bool Has(int i) const { return (bits[static_cast<size_t>(i >> 6)] >> (i & 63)) & 1; }
    bool Intersects(const CellMask& o) const;
    int CountAndNot(const CellMask& o) const;  // cells in this mask that are not in o
    CellMask& operator|=(const CellMask& o);
    CellMask Without(const CellMask& o) const;
};

// A door on the board: slot = cell index * 4 + side.
struct DoorSlot {
    int slot;
    int id;
};

// One way a tray room can stand on the starting board.
struct DropCandidate {
    Placement placement;
    PlacedShape shape;
    CellMask mask;
    std::vector<DoorSlot>
        wants;  // the slots facing its doors: a connected door there with the same id makes it correct
    std::vector<DoorSlot> offers;  // its own doors
};

// Who put the door on a slot: a tray position, HOUSE for a connected house room, or NOBODY.
struct SlotDoor {
    static constexpr int NOBODY = -1;
    static constexpr int HOUSE = -2;
    int owner = NOBODY;
    int id = 0;
};

class DropCandidates {
public:
    // The puzzle must outlive this. Per tray room, one candidate per distinct orientation and
    // fitting cell: a turn that only repeats an earlier one's footprint and doors is left out, so
    // each candidate uses the fewest taps that reach it.
    explicit DropCandidates(const LevelPuzzle& puzzle);

    const LevelPuzzle& Puzzle() const { return _puzzle; }
    size_t RoomCount() const { return _candidates.size(); }
    const std::vector<DropCandidate>& Of(size_t trayPosition) const { return _candidates[trayPosition]; }
    int RoomCells(size_t trayPosition) const { return _roomCells[trayPosition]; }
    int Width() const { return _width; }
    int CellCount() const { return _cellCount; }
    const CellMask& StartFree() const { return _startFree; }
    // Per slot: the doors of the connected house rooms.
    const std::vector<SlotDoor>& StartDoors() const { return _startDoors; }
    // Cells that a connected house room's door faces.
    const std::vector<int>& HouseFacing() const { return _houseFacing; }
    // Per cell: the (tray position, candidate) pairs that cover it.
    const std::vector<std::pair<size_t, int>>& Coverers(int cell) const { return _coverers[static_cast<size_t>(cell)]; }

private:
    const LevelPuzzle& _puzzle;
    std::vector<std::vector<DropCandidate>> _candidates;
    std::vector<int> _roomCells;
    CellMask _startFree;
    std::vector<SlotDoor> _startDoors;
    std::vector<int> _houseFacing;
    std::vector<std::vector<std::pair<size_t, int>>> _coverers;
    int _width = 0;
    int _cellCount = 0;
};

}  // namespace house
