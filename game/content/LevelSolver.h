// Proves a level solvable under the game's rules: a room may be dropped only where its footprint
// fits over free cells and one of its doors meets a door of a room already connected to the hall,
// and it is connected from then on. Rooms are never dropped in a wrong place or picked up again,
// so every solution can be played as it stands; a level that needs such detours is reported as
// unsolvable.
//
// The search looks for the finished house rather than for the drop order: rooms that do not
// overlap fit in any order, and a drop order exists exactly when every tray room is reachable from
// the house's connected rooms through meeting doors (dropping them breadth first from the hall
// makes each drop correct). Arrangements are built exact-cover style, branching on the free cell
// with the fewest rooms that could still cover it while the board must be filled, and rooms whose
// doors can no longer meet anything are cut off early.
#pragma once

#include <glm/vec3.hpp>

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/content/DropCandidates.h"
#include "game/content/LevelPuzzle.h"
#include "game/content/Placement.h"

namespace house {

// One drop of a solution, in the order they are made.
struct SolutionStep {
    int trayIndex = 0;           // the level's rooms entry the room comes from
    std::string room;            // its template name
    Placement placement;         // taps before the drag (turns) and the reference cell's board cell
    std::vector<CellPos> cells;  // the board cells it covers, cells[0] under the reference cell
    glm::vec3 snapPosition{0};   // where its pivot lands: the mean of the cells' world positions
};

struct SolveResult {
    bool solved = false;
    std::vector<SolutionStep> steps;  // a complete drop order when solved
    std::string reason;               // why not, when not solved
    size_t statesVisited = 0;
};

class LevelSolver {
public:
    // The puzzle must outlive the solver. stateBudget bounds the search on pathological content;
    // shipped levels need at most about a thousand states.
    explicit LevelSolver(const LevelPuzzle& puzzle, size_t stateBudget = 2'000'000);

    // The drop order lists, whenever several rooms could go next, the one first in the tray.
    SolveResult Solve();
    // The number of different finished houses (which room where, turned how), counted up to limit.
    size_t CountSolutions(size_t limit);

    // Where a tray room (by position in puzzle.Tray()) fits on the starting board, one entry per
    // distinct orientation: a turn that only repeats an earlier one's footprint and doors is left
    // out, so placements use the fewest taps.
    const std::vector<Placement>& FittingPlacements(size_t trayPosition) const { return _fitting[trayPosition]; }
    const DropCandidates& Candidates() const { return _drops; }

    // Replays steps by the rules on the starting board; nothing when they complete the level,
    // otherwise what is wrong with the first bad step.
    static std::optional<std::string> CheckSolution(const LevelPuzzle& puzzle, std::span<const SolutionStep> steps);

private:
    struct Mode {
        bool countAll = false;
        size_t limit = 1;
        bool cutUnconnectable = true;  // off when diagnosing, to see how far complete arrangements get
    };

    void Reset();
    bool Search(const Mode& mode);
    void Drop(size_t room, int candidate);
    void Lift(size_t room);
    bool CanStillConnect() const;
    // The rooms of the current complete arrangement in a valid drop order; shorter than the tray
    // when some room cannot be reached from the hall.
    std::vector<size_t> DropOrder() const;
    std::vector<SolutionStep> Steps(const std::vector<size_t>& order) const;

    const DropCandidate& Chosen(size_t room) const { return _drops.Of(room)[static_cast<size_t>(_chosen[room])]; }

    const LevelPuzzle& _puzzle;
    size_t _budget;
    DropCandidates _drops;
    std::vector<std::vector<Placement>> _fitting;

    // Search state.
    CellMask _occupied;
    std::vector<SlotDoor> _doors;  // per slot: doors of the house's connected rooms and of dropped rooms
    std::vector<int> _chosen;      // candidate index per tray position, -1 while in the tray
    int _freeCells = 0;
    int _cellsToPlace = 0;
    int _placedCount = 0;
    size_t _visited = 0;
    bool _exhausted = false;
    std::vector<size_t> _solution;  // drop order of the first connected arrangement
    size_t _bestConnected = 0;      // most rooms reachable in a complete arrangement (diagnosis)
    size_t _arrangements = 0;       // complete arrangements seen (diagnosis)
    size_t _connectedFound = 0;     // connected arrangements (each is reached once)
};

}  // namespace house
