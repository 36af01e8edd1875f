// How hard a level is, counted over every sequence of drops a player can make. A state is the set
// of tray rooms standing in colour on the board (where each stands, turned how); a drop that turns
// a room coloured leads to the next state. From that graph:
//
// - finished houses: states with every tray room in colour;
// - reachable states: every state some sequence of colouring drops reaches, the start included;
// - dead-end drops: colouring drops from a state from which the house can still be finished into
//   one from which it cannot (the player must lift rooms again to win);
// - cued drops: the drops the mats suggest. Where the mats show ids (DoorHints::Ids), a door
//   facing a connected door of the same mark, which is exactly a colouring drop; where they only
//   show doors (DoorHints::Doors), a door facing any connected door;
// - wrong first drops: of the cued drops from the start, those that stay gray or lead to a dead
//   end;
// - fewest touches: over every finished house, the fewest taps (quarter turns in the tray) plus
//   one drag per room; scrolling the tray is not counted;
// - expected wrong drops: a player who at every step tries the cued drops at random until one is
//   good (colours and can still be finished), and who takes a wrong one back at once, makes this
//   many wrong drops on average before the house is finished. It grows with dead ends, with gray
//   drops the mats do not rule out and with the length of the chain, and it is the number the
//   level ramp is built on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "game/content/DropCandidates.h"
#include "game/content/LevelPuzzle.h"
#include "game/content/LevelRecord.h"

namespace house {

struct LevelMeasurement {
    int rooms = 0;       // tray rooms
    int freeCells = 0;   // free board cells at the start
    int spareCells = 0;  // free cells left empty in a finished house
    DoorHints doorHints = DoorHints::Ids;
    size_t finishedHouses = 0;
    size_t reachableStates = 0;
    size_t deadEndDrops = 0;
    size_t firstCuedDrops = 0;
    size_t firstWrongDrops = 0;
    int fewestTaps = 0;
    int fewestTouches = 0;  // taps and drags; 0 when the level cannot be finished
    double expectedWrongDrops = 0;
    bool complete = true;  // false when the state budget ran out: the counts are then lower bounds

    // The share of the cued first drops that are wrong, 0..1 (0 when nothing is cued).
    double WrongFirstShare() const {
        return firstCuedDrops == 0 ? 0 : static_cast<double>(firstWrongDrops) / static_cast<double>(firstCuedDrops);
    }
};

class LevelMeasure {
public:
    // The puzzle must outlive the measure. stateBudget bounds the states kept in memory.
    LevelMeasure(const LevelPuzzle& puzzle, DoorHints hints, size_t stateBudget = 2'000'000);

    LevelMeasurement Measure();

private:
    struct Info {
        bool live = false;
        double expected = 0;  // expected wrong drops from here, when live
        int touches = 0;      // fewest touches from here, when live
        int taps = 0;
    };
    struct Move {
        size_t room;
        int candidate;
        bool colours;
    };
    struct Want {
        size_t room;
        int candidate;
        int id;
    };

    Info Visit(bool first);
    void CuedMoves(std::vector<Move>& out) const;
    void Drop(size_t room, int candidate);
    void Lift(size_t room);

    const LevelPuzzle& _puzzle;
    DoorHints _hints;
    size_t _budget;
    DropCandidates _drops;
    std::vector<std::vector<Want>> _byWant;       // per door slot: the candidates that want a door there
    std::vector<std::vector<uint64_t>> _zobrist;  // per room and candidate: the state key's bits

    // Search state.
    CellMask _occupied;
    std::vector<SlotDoor> _doors;
    std::vector<int> _connectedSlots;  // slots holding a connected door, in the order they came
    std::vector<int> _chosen;
    size_t _placed = 0;
    uint64_t _key = 0;
    std::unordered_map<uint64_t, Info> _seen;
    LevelMeasurement _result;
};

}  // namespace house
