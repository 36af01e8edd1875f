// Enumerating where each tray room fits, once per distinct orientation.
#include "game/content/DropCandidates.h"

#include <glm/common.hpp>

#include <algorithm>
#include <bit>

namespace house {

namespace {

// A footprint and its doors moved so that their smallest corner is (0, 0) and sorted: two turns of
// a room with the same canonical form look and behave alike on the board.
std::vector<int> CanonicalForm(const PlacedShape& shape) {
    // Reads the first cell unchecked, so the shape needs at least one; the constructor skips rooms
    // without cells. The minimum is taken per axis, so lo need not be a cell of the footprint
    // itself.
    CellPos lo = shape.cells.front();
    for (CellPos c : shape.cells) lo = glm::min(lo, c);
    std::vector<std::array<int, 4>> parts;
    // The leading 0 marks a cell and 1 a door, so the two kinds can never compare equal.
    for (CellPos c : shape.cells) parts.push_back({0, c.x - lo.x, c.y - lo.y, 0});
    // Offset and side share one number: a door 2 columns from lo facing east (1) gives 2 * 4 + 1 =
    // 9.
    for (const RoomDoor& d : shape.doors)
        parts.push_back({1, (d.cell.x - lo.x) * 4 + static_cast<int>(d.side), d.cell.y - lo.y, d.id});
    // Turning a room changes the order in which its cells come out, so equal forms need sorting
    // first.
    std::sort(parts.begin(), parts.end());
    std::vector<int> flat;
    for (const auto& p : parts) flat.insert(flat.end(), p.begin(), p.end());
    return flat;
}

}  // namespace

bool CellMask::Intersects(const CellMask& o) const {
    for (size_t i = 0; i < bits.size(); ++i)
        if (bits[i] & o.bits[i]) return true;
    return false;
}

int CellMask::CountAndNot(const CellMask& o) const {
    int n = 0;
    for (size_t i = 0; i < bits.size(); ++i) n += std::popcount(bits[i] & ~o.bits[i]);
    return n;
}

CellMask& CellMask::operator|=(const CellMask& o) {
    for (size_t i = 0; i < bits.size(); ++i) bits[i] |= o.bits[i];
    return *this;
}

CellMask CellMask::Without(const CellMask& o) const {
    CellMask m = *this;
    for (size_t i = 0; i < bits.size(); ++i) m.bits[i] &= ~o.bits[i];
    return m;
}

DropCandidates::DropCandidates(const LevelPuzzle& puzzle) : _puzzle(puzzle) {
    const Board& start = puzzle.InitialBoard();
    const int width = start.Width();
    _width = width;
    _cellCount = start.Width() * start.Height();
    auto index = [width](CellPos c) { return c.y * width + c.x; };
    // Four slots per cell, each starting as NOBODY; only connected house doors overwrite them
    // below.
    _startDoors.assign(static_cast<size_t>(_cellCount) * 4, SlotDoor{});
    for (int y = 0; y < start.Height(); ++y)
        for (int x = 0; x < width; ++x) {
            if (start.IsFree({x, y})) _startFree.Set(index({x, y}));
            for (int s = 0; s < 4; ++s)
                if (auto id = start.ConnectedDoorId({x, y}, static_cast<Side>(s))) {
                    // On a board 5 wide, cell (2, 1) has index 7, so its east side is slot 7 * 4 +
                    // 1 = 29.
                    _startDoors[static_cast<size_t>(index({x, y})) * 4 + static_cast<size_t>(s)] = {SlotDoor::HOUSE,
                                                                                                    *id};
                    CellPos across = CellPos(x, y) + SideDirection(static_cast<Side>(s));
                    // Off the board the index would name a wrong cell: with width 5, (5, 0) gives
                    // 5, which is (0, 1). A cell faced by two doors is listed twice.
                    if (start.InBounds(across)) _houseFacing.push_back(index(across));
                }
        }

    for (const TrayRoom& tray : puzzle.Tray()) {
        std::vector<DropCandidate> candidates;
        std::vector<std::vector<int>> forms;
        for (int turns = 0; turns < 4 && !tray.room->cells.empty(); ++turns) {
            std::vector<int> form = CanonicalForm(Place(*tray.room, {turns, {0, 0}}));
            // A doorless 1 x 2 room keeps turns 0 and 1, since turns 2 and 3 repeat their forms.
            // Going upwards from 0 keeps the lowest turn of each form.
            if (std::find(forms.begin(), forms.end(), form) != forms.end()) continue;
            forms.push_back(std::move(form));
            for (int y = 0; y < start.Height(); ++y)
                for (int x = 0; x < width; ++x) {
                    Placement placement{turns, {x, y}};
                    PlacedShape shape = Place(*tray.room, placement);
                    // Tested against the starting board alone, so candidates of different rooms
                    // may overlap; their masks tell.
                    if (!start.Fits(shape)) continue;
                    // The shape is moved from here, so the code below reads c.shape.
                    DropCandidate c{placement, std::move(shape), {}, {}, {}};
                    for (CellPos cell : c.shape.cells) c.mask.Set(index(cell));
                    for (const RoomDoor& d : c.shape.doors) {
                        c.offers.push_back({index(d.cell) * 4 + static_cast<int>(d.side), d.id});
                        CellPos across = d.cell + SideDirection(d.side);
                        // A door facing off the board has an offer but no want, so the two lists
                        // can differ in length and must not be paired by index.
                        if (start.InBounds(across))
                            c.wants.push_back({index(across) * 4 + static_cast<int>(Opposite(d.side)), d.id});
                    }
                    candidates.push_back(std::move(c));
                }
        }
        // Pushed even when no candidate was found, so that list positions stay equal to tray
        // positions.
        _candidates.push_back(std::move(candidates));
        _roomCells.push_back(static_cast<int>(tray.room->cells.size()));
    }
    // Filled last because it refers to candidates by their final indices.
    _coverers.resize(static_cast<size_t>(_cellCount));
    for (size_t r = 0; r < _candidates.size(); ++r)
        for (size_t ci = 0; ci < _candidates[r].size(); ++ci)
            for (CellPos cell : _candidates[r][ci].shape.cells)
                _coverers[static_cast<size_t>(index(cell))].emplace_back(r, static_cast<int>(ci));
}

}  // namespace house
