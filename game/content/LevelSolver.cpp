// Exact-cover search for a finished house whose rooms all connect to the hall, and the drop order
// that follows from it.
#include "game/content/LevelSolver.h"

#include <fmt/format.h>

#include <algorithm>

namespace house {

namespace {

// Looks for a way to stand all tray rooms on the board together, then derives a drop order from
// the finished arrangement. Search recurses over one shared state of occupied cells, door slots,
// chosen candidates and cell counts, which Drop changes and Lift undoes. When it returns true the
// rooms stay where they are, and Steps reads them from there. Each run has to begin with Reset.
// CheckSolution uses none of this state and replays steps on a Board of its own.
std::string Cell(CellPos c) { return fmt::format("({}, {})", c.x, c.y); }

}  // namespace

// A room that fits nowhere still gets an empty list, which keeps _fitting aligned with tray
// positions.
LevelSolver::LevelSolver(const LevelPuzzle& puzzle, size_t stateBudget)
    : _puzzle(puzzle), _budget(stateBudget), _drops(puzzle) {
    for (size_t r = 0; r < _drops.RoomCount(); ++r) {
        std::vector<Placement> fitting;
        for (const DropCandidate& c : _drops.Of(r)) fitting.push_back(c.placement);
        _fitting.push_back(std::move(fitting));
    }
}

void LevelSolver::Reset() {
    // Holds dropped rooms only; the starting free cells are kept apart in _drops and combined with
    // this mask where needed.
    _occupied = CellMask{};
    _doors = _drops.StartDoors();
    _chosen.assign(_drops.RoomCount(), -1);
    // Leaving out an empty mask makes this the plain count of free cells.
    _freeCells = _drops.StartFree().CountAndNot(CellMask{});
    _cellsToPlace = 0;
    for (size_t r = 0; r < _drops.RoomCount(); ++r) _cellsToPlace += _drops.RoomCells(r);
    _placedCount = 0;
    _visited = 0;
    _exhausted = false;
    _solution.clear();
    _bestConnected = 0;
    _arrangements = 0;
    _connectedFound = 0;
}

// The caller has checked that the candidate overlaps nothing. Both cell counts fall by the same
// amount, so their difference, the cells the level can spare, stays the same for a whole run: 12
// free and 10 to place become 8 and 6 after a room of 4, and 2 are still spare.
void LevelSolver::Drop(size_t room, int candidate) {
    const DropCandidate& c = _drops.Of(room)[static_cast<size_t>(candidate)];
    _occupied |= c.mask;
    for (const DoorSlot& d : c.offers) _doors[static_cast<size_t>(d.slot)] = {static_cast<int>(room), d.id};
    _chosen[room] = candidate;
    _freeCells -= _drops.RoomCells(room);
    _cellsToPlace -= _drops.RoomCells(room);
    ++_placedCount;
}

// Undoes Drop of the same room. The candidate must be fetched before _chosen is cleared, since
// Chosen looks it up there. The door slots go back to empty rather than to a remembered value.
void LevelSolver::Lift(size_t room) {
    const DropCandidate& c = Chosen(room);
    _occupied = _occupied.Without(c.mask);
    for (const DoorSlot& d : c.offers) _doors[static_cast<size_t>(d.slot)] = SlotDoor{};
    _chosen[room] = -1;
    _freeCells += _drops.RoomCells(room);
    _cellsToPlace += _drops.RoomCells(room);
    --_placedCount;
}

// An optimistic test that every dropped room, and every free region that must hold rooms, can
// still be linked to the hall. Rooms yet to come lie inside one region of free cells each (their
// footprints are edge-connected), so a link to the hall runs through doors that meet and through
// regions that a linked door faces; ids are not asked of rooms not yet dropped.
bool LevelSolver::CanStillConnect() const {
    const CellMask free = _drops.StartFree().Without(_occupied);
    const int cellCount = _drops.CellCount(), width = _drops.Width();
    std::vector<int> region(static_cast<size_t>(cellCount), -1);
    std::vector<int> regionSize;
    std::vector<int> open;
    // Flood fill that numbers the edge-connected regions of free cells and counts their sizes;
    // cells that are not free keep -1.
    for (int start = 0; start < cellCount; ++start) {
        if (!free.Has(start) || region[static_cast<size_t>(start)] >= 0) continue;
        int label = static_cast<int>(regionSize.size());
        regionSize.push_back(0);
        region[static_cast<size_t>(start)] = label;
        open.assign(1, start);
        while (!open.empty()) {
            int cell = open.back();
            open.pop_back();
            ++regionSize[static_cast<size_t>(label)];
            int x = cell % width;
            // Steps off the left and right edges need their own test, because the number would
            // land in a neighbouring row: with width 5, cell 4 + 1 is the start of the next row.
            // Steps off the top and bottom fall outside 0..cellCount and are caught in the loop.
            const int next[4] = {cell + width, x + 1 < width ? cell + 1 : -1, cell - width, x > 0 ? cell - 1 : -1};
            for (int n : next)
                if (n >= 0 && n < cellCount && free.Has(n) && region[static_cast<size_t>(n)] < 0) {
                    region[static_cast<size_t>(n)] = label;
                    open.push_back(n);
                }
        }
    }
    std::vector<bool> regionLinked(regionSize.size(), false);
    for (int cell : _drops.HouseFacing())
        if (region[static_cast<size_t>(cell)] >= 0)
            regionLinked[static_cast<size_t>(region[static_cast<size_t>(cell)])] = true;
    std::vector<bool> roomLinked(_drops.RoomCount(), false);
    // Links spread both ways, from regions to the rooms facing them and from linked rooms to the
    // regions they face. A room late in the tray can link an earlier one, so passes repeat until
    // one changes nothing.
    for (bool progress = true; progress;) {
        progress = false;
        for (size_t r = 0; r < _drops.RoomCount(); ++r) {
            if (_chosen[r] < 0) continue;
            const DropCandidate& c = Chosen(r);
            if (!roomLinked[r]) {
                for (const DoorSlot& w : c.wants) {
                    // Each cell has four slots, so slot 13 belongs to cell 3. The region is -1
                    // when that cell is not free.
                    int g = region[static_cast<size_t>(w.slot / 4)];
                    const SlotDoor& there = _doors[static_cast<size_t>(w.slot)];
                    // Here both doors already stand, so the ids must match and the other room must
                    // itself be linked. Two rooms that meet only each other therefore stay
                    // unlinked.
                    bool meets =
                        there.id == w.id && (there.owner == SlotDoor::HOUSE ||
                                             (there.owner >= 0 && roomLinked[static_cast<size_t>(there.owner)]));
                    if (meets || (g >= 0 && regionLinked[static_cast<size_t>(g)])) {
                        roomLinked[r] = progress = true;
                        break;
                    }
                }
            }
            if (roomLinked[r])
                for (const DoorSlot& w : c.wants) {
                    int g = region[static_cast<size_t>(w.slot / 4)];
                    if (g >= 0 && !regionLinked[static_cast<size_t>(g)])
                        regionLinked[static_cast<size_t>(g)] = progress = true;
                }
        }
    }
    for (size_t r = 0; r < _drops.RoomCount(); ++r)
        if (_chosen[r] >= 0 && !roomLinked[r]) return false;
    // Cells of unlinked regions can only stay empty, and only as many cells as the level spares.
    int stranded = 0;
    for (size_t g = 0; g < regionSize.size(); ++g)
        if (!regionLinked[g]) stranded += regionSize[g];
    // With 12 free cells and 10 to place, 2 stranded cells pass and 3 fail.
    return stranded <= _freeCells - _cellsToPlace;
}

// Adds one room per pass and starts again at the front of the tray after each, so a newly
// connected room can bring an earlier one in next. If rooms 1 and 2 meet the house and room 0
// meets only room 1, the order is 1, 0, 2.
std::vector<size_t> LevelSolver::DropOrder() const {
    std::vector<size_t> order;
    std::vector<bool> connected(_drops.RoomCount(), false);
    for (bool progress = true; progress;) {
        progress = false;
        // The first room in the tray that meets a connected door goes next.
        for (size_t r = 0; r < _drops.RoomCount() && !progress; ++r) {
            if (connected[r] || _chosen[r] < 0) continue;
            for (const DoorSlot& w : Chosen(r).wants) {
                const SlotDoor& there = _doors[static_cast<size_t>(w.slot)];
                bool live =
                    there.owner == SlotDoor::HOUSE || (there.owner >= 0 && connected[static_cast<size_t>(there.owner)]);
                if (live && there.id == w.id) {
                    connected[r] = true;
                    order.push_back(r);
                    progress = true;
                    break;
                }
            }
        }
    }
    return order;
}

bool LevelSolver::Search(const Mode& mode) {
    // Returning true unwinds the whole recursion, so true alone does not mean a solution was
    // found; Solve checks _exhausted as well.
    if (++_visited > _budget) {
        _exhausted = true;
        return true;
    }
    const size_t rooms = _drops.RoomCount();
    if (static_cast<size_t>(_placedCount) == rooms) {
        std::vector<size_t> order = DropOrder();
        ++_arrangements;
        _bestConnected = std::max(_bestConnected, order.size());
        // All rooms stand but some cannot be reached, so false sends the search on to the next
        // arrangement.
        if (order.size() != rooms) return false;
        if (_solution.empty()) _solution = order;
        ++_connectedFound;
        // The default mode stops at the first connected arrangement. Counting goes on until the
        // limit is reached.
        return !mode.countAll || _connectedFound >= mode.limit;
    }

    // Where each room in the tray still fits; a room that fits nowhere ends this arrangement.
    size_t fewestRoom = rooms, fewest = SIZE_MAX;
    CellMask coverable;
    for (size_t r = 0; r < rooms; ++r) {
        if (_chosen[r] >= 0) continue;
        size_t n = 0;
        for (const DropCandidate& c : _drops.Of(r))
            if (!c.mask.Intersects(_occupied)) {
                coverable |= c.mask;
                ++n;
            }
        if (n == 0) return false;
        if (n < fewest) fewest = n, fewestRoom = r;
    }
    const CellMask free = _drops.StartFree().Without(_occupied);
    const int slack = _freeCells - _cellsToPlace;
    // A free cell that no remaining room can cover has to stay empty, and only slack cells may.
    if (free.CountAndNot(coverable) > slack) return false;

    // Branch so that every arrangement lies in exactly one branch: on a board that must be filled,
    // over the rooms that can cover its most constrained free cell; otherwise over the places of
    // the most constrained room.
    std::vector<std::pair<size_t, int>> branches;
    if (slack == 0) {
        int bestCell = -1;
        size_t bestCount = SIZE_MAX;
        // With no slack the test above has ensured that each free cell still has a coverer, so a
        // count of 1 cannot be beaten and ends the scan.
        for (int cell = 0; cell < _drops.CellCount() && bestCount > 1; ++cell) {
            if (!free.Has(cell)) continue;
            size_t count = 0;
            for (auto [r, ci] : _drops.Coverers(cell))
                if (_chosen[r] < 0 && !_drops.Of(r)[static_cast<size_t>(ci)].mask.Intersects(_occupied)) ++count;
            if (count < bestCount) bestCount = count, bestCell = cell;
        }
        for (auto [r, ci] : _drops.Coverers(bestCell))
            if (_chosen[r] < 0 && !_drops.Of(r)[static_cast<size_t>(ci)].mask.Intersects(_occupied))
                branches.emplace_back(r, ci);
    } else {
        for (size_t ci = 0; ci < _drops.Of(fewestRoom).size(); ++ci)
            if (!_drops.Of(fewestRoom)[ci].mask.Intersects(_occupied))
                branches.emplace_back(fewestRoom, static_cast<int>(ci));
    }

    // The branches were gathered for the present occupancy, and Lift restores it before the next
    // one is tried. On success Lift is skipped, which leaves the solution's rooms in place.
    for (auto [r, ci] : branches) {
        Drop(r, ci);
        if ((!mode.cutUnconnectable || CanStillConnect()) && Search(mode)) return true;
        Lift(r);
    }
    return false;
}

std::vector<SolutionStep> LevelSolver::Steps(const std::vector<size_t>& order) const {
    std::vector<SolutionStep> steps;
    for (size_t r : order) {
        // The search numbers rooms by position in the tray, where empty entries are left out, so
        // the entry's own index is read back here: after an empty entry 1, position 1 is entry 2.
        const TrayRoom& tray = _puzzle.Tray()[r];
        const DropCandidate& c = Chosen(r);
        steps.push_back({tray.trayIndex, tray.room->name, c.placement, c.shape.cells, c.shape.SnapPosition()});
    }
    return steps;
}

SolveResult LevelSolver::Solve() {
    SolveResult result;
    Reset();
    // Caught before searching so that the reason can name the room; statesVisited stays 0.
    for (size_t r = 0; r < _drops.RoomCount(); ++r)
        if (_drops.Of(r).empty()) {
            const TrayRoom& tray = _puzzle.Tray()[r];
            result.reason = fmt::format("room '{}' (tray entry {}) fits nowhere on house '{}' in any turn",
                                        tray.room->name, tray.trayIndex, _puzzle.House().name);
            return result;
        }

    bool found = Search(Mode{});
    result.statesVisited = _visited;
    if (found && !_exhausted) {
        result.solved = true;
        result.steps = Steps(_solution);  // the search stopped with the solution's rooms in place
        return result;
    }
    if (_exhausted) {
        result.reason = fmt::format("the search gave up after {} states without finding a solution", _budget);
        return result;
    }
    // Look again without cutting off unconnectable rooms to tell "they do not fit together" from
    // "they fit, but some room can never meet a connected door".
    Reset();
    // With no limit to reach, this run goes through all the arrangements unless the budget ends
    // it, in which case the reason says "at least". The result keeps the state count of the first
    // run.
    Search(Mode{.countAll = true, .limit = SIZE_MAX, .cutUnconnectable = false});
    if (_arrangements == 0)
        result.reason = "the tray rooms do not fit on the board all together in any turns and places";
    else
        result.reason = fmt::format(
            "the tray rooms fit together in {}{} arrangement{}, but in each some room never meets a connected door "
            "(at best {} of {} rooms connect to the hall)",
            _exhausted ? "at least " : "", _arrangements, _arrangements == 1 ? "" : "s", _bestConnected,
            _drops.RoomCount());
    return result;
}

// Cutting stays on, as it drops only arrangements that could never connect and would not be
// counted. If the budget runs out first, the result is the number found so far. A limit of 2 is
// enough to tell one finished house from several.
size_t LevelSolver::CountSolutions(size_t limit) {
    Reset();
    if (limit == 0) return 0;
    Search(Mode{.countAll = true, .limit = limit});
    return std::min(_connectedFound, limit);
}

std::optional<std::string> LevelSolver::CheckSolution(const LevelPuzzle& puzzle, std::span<const SolutionStep> steps) {
    Board board = puzzle.InitialBoard();
    std::vector<bool> placed(puzzle.Tray().size(), false);
    for (size_t i = 0; i < steps.size(); ++i) {
        const SolutionStep& step = steps[i];
        auto it = std::find_if(puzzle.Tray().begin(), puzzle.Tray().end(),
                               [&](const TrayRoom& t) { return t.trayIndex == step.trayIndex; });
        if (it == puzzle.Tray().end())
            return fmt::format("step {}: tray entry {} holds no room", i + 1, step.trayIndex);
        // The flags go by position in the tray, not by tray index, since the two differ once an
        // entry is empty.
        size_t position = static_cast<size_t>(it - puzzle.Tray().begin());
        if (placed[position]) return fmt::format("step {}: tray entry {} was dropped already", i + 1, step.trayIndex);
        if (it->room->name != step.room)
            return fmt::format("step {}: tray entry {} is room '{}', not '{}'", i + 1, step.trayIndex, it->room->name,
                               step.room);
        PlacedShape shape = Place(*it->room, step.placement);
        // The comparison includes the order of the cells, so the reference cell has to come first
        // in the step too.
        if (shape.cells != step.cells) return fmt::format("step {}: the cells do not match the placement", i + 1);
        if (!board.Fits(shape))
            return fmt::format("step {}: room '{}' does not fit at {}", i + 1, step.room, Cell(step.placement.at));
        if (!board.IsInCorrectPlace(shape))
            return fmt::format("step {}: room '{}' at {} meets no connected door", i + 1, step.room,
                               Cell(step.placement.at));
        board.Occupy(shape, step.trayIndex);
        // From here on later steps may meet this room's doors, which is why the order of the steps
        // matters.
        board.Connect(shape, step.trayIndex);
        placed[position] = true;
    }
    // Steps that are each correct can still leave rooms in the tray, and then the level is not
    // complete.
    for (size_t r = 0; r < placed.size(); ++r)
        if (!placed[r])
            return fmt::format("room '{}' (tray entry {}) is never dropped", puzzle.Tray()[r].room->name,
                               puzzle.Tray()[r].trayIndex);
    return std::nullopt;
}

}  // namespace house
