// A depth-first walk over every state colouring drops reach, with each state judged once.
#include "game/content/LevelMeasure.h"

#include <algorithm>
#include <limits>

namespace house {

namespace {

// splitmix64: fixed, well-mixed bits for the state keys, the same on every run.
uint64_t Mix(uint64_t& seed) {
    // The seed is advanced through the reference, so successive calls give a sequence of different
    // values. The unsigned arithmetic is meant to wrap.
    uint64_t z = (seed += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

}  // namespace

LevelMeasure::LevelMeasure(const LevelPuzzle& puzzle, DoorHints hints, size_t stateBudget)
    : _puzzle(puzzle), _hints(hints), _budget(stateBudget), _drops(puzzle) {
    // Four door slots per board cell. Each wanted door is filed under its slot, so CuedMoves looks
    // only at candidates that touch a connected door instead of scanning them all.
    _byWant.resize(static_cast<size_t>(_drops.CellCount()) * 4);
    uint64_t seed = 0x5eed;
    for (size_t r = 0; r < _drops.RoomCount(); ++r) {
        std::vector<uint64_t> bits;
        for (size_t c = 0; c < _drops.Of(r).size(); ++c) {
            bits.push_back(Mix(seed));
            for (const DoorSlot& w : _drops.Of(r)[c].wants)
                _byWant[static_cast<size_t>(w.slot)].push_back({r, static_cast<int>(c), w.id});
        }
        _zobrist.push_back(std::move(bits));
    }
}

// Expects a room not yet placed and a candidate that fits the board. The offered doors are
// appended to _connectedSlots, which ties every Drop to a matching Lift.
void LevelMeasure::Drop(size_t room, int candidate) {
    const DropCandidate& c = _drops.Of(room)[static_cast<size_t>(candidate)];
    _occupied |= c.mask;
    for (const DoorSlot& d : c.offers) {
        _doors[static_cast<size_t>(d.slot)] = {static_cast<int>(room), d.id};
        _connectedSlots.push_back(d.slot);
    }
    _chosen[room] = candidate;
    // XOR does not depend on order, so dropping A then B gives the same key as B then A and the
    // state is judged once. A second XOR with the same bits, in Lift, takes the room out again.
    _key ^= _zobrist[room][static_cast<size_t>(candidate)];
    ++_placed;
}

// Must undo the latest Drop still standing: it cuts that room's doors off the end of
// _connectedSlots, so lifting in another order would remove another room's slots. The doors are
// reset to a default SlotDoor, not to an earlier value.
void LevelMeasure::Lift(size_t room) {
    const DropCandidate& c = _drops.Of(room)[static_cast<size_t>(_chosen[room])];
    _occupied = _occupied.Without(c.mask);
    for (const DoorSlot& d : c.offers) _doors[static_cast<size_t>(d.slot)] = SlotDoor{};
    _connectedSlots.resize(_connectedSlots.size() - c.offers.size());
    _key ^= _zobrist[room][static_cast<size_t>(_chosen[room])];
    _chosen[room] = -1;
    --_placed;
}

// Every drop that fits and puts a door against a connected door, once each, with whether it
// colours the room. Where the mats show ids only those that colour are cued.
void LevelMeasure::CuedMoves(std::vector<Move>& out) const {
    out.clear();
    for (int slot : _connectedSlots) {
        const SlotDoor& there = _doors[static_cast<size_t>(slot)];
        for (const Want& w : _byWant[static_cast<size_t>(slot)]) {
            if (_chosen[w.room] >= 0) continue;
            const bool colours = w.id == there.id;
            if (_hints == DoorHints::Ids && !colours) continue;
            if (_drops.Of(w.room)[static_cast<size_t>(w.candidate)].mask.Intersects(_occupied)) continue;
            // A candidate may touch several connected doors but is one drop. It is listed once and
            // colours when at least one of those doors has the wanted id, so a mismatch met first
            // does not hide a later match.
            auto same = std::find_if(out.begin(), out.end(),
                                     [&](const Move& m) { return m.room == w.room && m.candidate == w.candidate; });
            if (same == out.end())
                out.push_back({w.room, w.candidate, colours});
            else
                same->colours = same->colours || colours;
        }
    }
}

// Judges the state on the board from the states its colouring drops lead to, which are visited
// first. Each drop places one more room, so the recursion cannot loop and goes no deeper than the
// number of rooms. The board is back as it was on return, since every Drop is paired with a Lift.
LevelMeasure::Info LevelMeasure::Visit(bool first) {
    if (auto it = _seen.find(_key); it != _seen.end()) return it->second;
    // A state beyond the budget is neither explored nor stored and is passed to its parent as not
    // live.
    if (_seen.size() >= _budget) {
        _result.complete = false;
        return {};
    }
    Info info;
    if (_placed == _drops.RoomCount()) {
        info.live = true;
        ++_result.finishedHouses;
        _seen.emplace(_key, info);
        return info;
    }
    // Local to each call, because the recursion below fills a list of its own while this one is
    // still being walked.
    std::vector<Move> moves;
    CuedMoves(moves);
    size_t good = 0, deadEnds = 0;
    double expectedSum = 0;
    info.touches = std::numeric_limits<int>::max();
    for (const Move& m : moves) {
        // A gray drop leads to no new state. It is not explored, but stays in moves.size() and so
        // counts as wrong below.
        if (!m.colours) continue;
        Drop(m.room, m.candidate);
        const Info child = Visit(false);
        Lift(m.room);
        if (!child.live) {
            ++deadEnds;
            continue;
        }
        ++good;
        expectedSum += child.expected;
        // Turns cost one tap each and the drag one more touch: 2 turns before a state that needs 3
        // touches make 6. The taps kept are those of the route with the fewest touches; on a tie
        // the first one found stays.
        const int taps = _drops.Of(m.room)[static_cast<size_t>(m.candidate)].placement.turns;
        if (child.touches + taps + 1 < info.touches) {
            info.touches = child.touches + taps + 1;
            info.taps = child.taps + taps;
        }
    }
    info.live = good > 0;
    if (info.live) {
        const double wrong = static_cast<double>(moves.size() - good);
        // Each try picks again among all cued drops, so wrong / good misses are expected before a
        // good one, followed by the average over the good children. With 5 moves, 2 of them good,
        // and children expecting 0 and 1, this is 3 / 2 + 1 / 2 = 2.
        info.expected = wrong / static_cast<double>(good) + expectedSum / static_cast<double>(good);
        // Added only when this state is live: from a lost state every colouring drop leads to
        // another lost one, and those are not the player's fatal step.
        _result.deadEndDrops += deadEnds;
    } else {
        info.touches = 0;
    }
    if (first) {
        _result.firstCuedDrops = moves.size();
        _result.firstWrongDrops = moves.size() - good;
    }
    _seen.emplace(_key, info);
    return info;
}

LevelMeasurement LevelMeasure::Measure() {
    _result = LevelMeasurement{};
    _result.rooms = static_cast<int>(_drops.RoomCount());
    _result.doorHints = _hints;
    _result.freeCells = _drops.StartFree().CountAndNot(CellMask{});
    int cells = 0;
    for (size_t r = 0; r < _drops.RoomCount(); ++r) cells += _drops.RoomCells(r);
    _result.spareCells = _result.freeCells - cells;

    // The whole search state is set up afresh, so Measure can be called again on the same object.
    _occupied = CellMask{};
    _doors = _drops.StartDoors();
    _connectedSlots.clear();
    // The doors connected from the start go in first. Lift removes only what drops appended after
    // them, so they stay for the whole search.
    for (size_t s = 0; s < _doors.size(); ++s)
        if (_doors[s].owner != SlotDoor::NOBODY) _connectedSlots.push_back(static_cast<int>(s));
    _chosen.assign(_drops.RoomCount(), -1);
    _placed = 0;
    _key = 0;
    _seen.clear();

    const Info start = Visit(true);
    // Read before _seen is cleared below, as the map's size is the count of states.
    _result.reachableStates = _seen.size();
    if (start.live) {
        _result.fewestTouches = start.touches;
        _result.fewestTaps = start.taps;
        _result.expectedWrongDrops = start.expected;
    }
    _seen.clear();
    return _result;
}

}  // namespace house
