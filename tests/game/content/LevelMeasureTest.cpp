// The level measure against a plain brute force: every drop sequence played out on a Board, one
// turn and cell at a time, states told apart by the cells and doors each room covers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/content/Board.h"
#include "game/content/ContentLoader.h"
#include "game/content/LevelMeasure.h"
#include "game/content/LevelPuzzle.h"
#include "tests/game/content/ContentFixtures.h"

namespace {

using house::Board;
using house::CellPos;
using house::DoorHints;
using house::LevelMeasurement;
using house::LevelPuzzle;
using house::PlacedShape;

// A drop the player might try from one board, whether or not it turns out to be correct. Drops
// lists these and Visit plays out those that colour the room.
struct BruteDrop {
    // Position in Tray(), not the entry's trayIndex; the two differ once a level has empty tray
    // entries.
    size_t room;
    PlacedShape shape;
    int taps;
    // True when the room lands in its correct place. A drop without it still counts as a cued
    // wrong one but never leads to another state.
    bool colours;
    std::string key;
};

// Run starts Visit on the initial board, and Visit calls itself for each room correctly dropped
// until the tray is empty. Results flow back up as Nodes, while counts that concern the whole
// search gather in _result. Each state is worked out once and kept in _memo.
class BruteForce {
public:
    BruteForce(const LevelPuzzle& puzzle, DoorHints hints) : _puzzle(puzzle), _hints(hints) {}

    LevelMeasurement Run() {
        const Board& start = _puzzle.InitialBoard();
        _result.rooms = static_cast<int>(_puzzle.Tray().size());
        _result.freeCells = start.FreeCellCount();
        // Spare cells are what the free cells leave after every tray room has taken its own. In
        // the corridor level that is 6 - 3 - 2 - 1 = 0.
        _result.spareCells = _result.freeCells;
        for (const auto& t : _puzzle.Tray()) _result.spareCells -= static_cast<int>(t.room->cells.size());
        // One key per tray room; an empty key means the room is still in the tray.
        std::vector<std::string> placed(_puzzle.Tray().size());
        Node root = Visit(start, placed, true);
        // Read only after Visit has returned, when the memo holds the start, the dead ends and the
        // finished houses, each once.
        _result.reachableStates = _memo.size();
        // A start that cannot be finished carries the largest int as its touches, so these three
        // fields keep their defaults instead.
        if (root.live) {
            _result.fewestTouches = root.touches;
            _result.fewestTaps = root.taps;
            _result.expectedWrongDrops = root.expected;
        }
        return _result;
    }

private:
    // What is known of a state: whether a finished house can still be reached and, if so, the
    // least touches and taps to get there and the expected number of wrong drops on the way. The
    // defaults fit a finished house, which needs nothing more. For a dead state the numbers mean
    // nothing.
    struct Node {
        bool live = false;
        int touches = 0, taps = 0;
        double expected = 0;
    };

    // Names a placed room by the cells it covers and the doors it shows, not by its turn. A bar
    // with equal doors at both ends therefore has one key for turns 0 and 2 when they cover the
    // same cells.
    static std::string ShapeKey(const PlacedShape& shape) {
        std::vector<std::string> parts;
        for (CellPos c : shape.cells) parts.push_back("c" + std::to_string(c.x) + "," + std::to_string(c.y));
        for (const auto& d : shape.doors)
            parts.push_back("d" + std::to_string(d.cell.x) + "," + std::to_string(d.cell.y) + "," +
                            std::to_string(static_cast<int>(d.side)) + "," + std::to_string(d.id));
        // Turning a room can list the same cells and doors in another order; sorting makes equal
        // footprints give equal text.
        std::sort(parts.begin(), parts.end());
        std::string key;
        for (const auto& p : parts) key += p + ";";
        return key;
    }

    // Tells whether the mats would invite this drop. With ids shown, only a correct place does.
    // With plain doors, any door of the room that faces a connected door is enough, and the two
    // ids are not compared: in the corridor, C with door 3 is cued against the hall's door 1.
    bool Cued(const Board& board, const PlacedShape& shape) const {
        if (_hints == DoorHints::Ids) return board.IsInCorrectPlace(shape);
        for (const auto& d : shape.doors)
            if (board.ConnectedDoorId(d.cell + house::SideDirection(d.side), house::Opposite(d.side))) return true;
        return false;
    }

    std::vector<BruteDrop> Drops(const Board& board, const std::vector<std::string>& placed) const {
        std::vector<BruteDrop> drops;
        for (size_t r = 0; r < _puzzle.Tray().size(); ++r) {
            if (!placed[r].empty()) continue;
            // Turns run upwards in the outer loop, so of several turns with one key the first kept
            // is the one with the fewest taps.
            for (int turns = 0; turns < 4; ++turns)
                for (int y = 0; y < board.Height(); ++y)
                    for (int x = 0; x < board.Width(); ++x) {
                        PlacedShape shape = house::Place(*_puzzle.Tray()[r].room, {turns, {x, y}});
                        if (!board.Fits(shape) || !Cued(board, shape)) continue;
                        std::string key = ShapeKey(shape);
                        // Keys are compared within one tray room only. Two rooms of the same
                        // template can share a key and must remain two drops.
                        auto same = std::find_if(drops.begin(), drops.end(),
                                                 [&](const BruteDrop& d) { return d.room == r && d.key == key; });
                        if (same != drops.end()) continue;  // an earlier turn already covers it, with fewer taps
                        // Worked out before the shape is moved into the list. With ids this is
                        // true for every drop that gets here, because Cued asked the same
                        // question; wrong drops are then just the dead ends.
                        bool colours = board.IsInCorrectPlace(shape);
                        drops.push_back({r, std::move(shape), turns, colours, std::move(key)});
                    }
        }
        return drops;
    }

    // Searches depth first and remembers each state. Every correct drop fills one more slot of
    // placed, so the recursion cannot loop and is at most as deep as the tray. The slots are
    // shared by all levels of the recursion and must be as they were found when a call returns.
    Node Visit(const Board& board, std::vector<std::string>& placed, bool first) {
        std::string state;
        // Keys are joined in tray order, not drop order, so two routes to the same board meet in
        // one state. The bar after each slot keeps neighbouring rooms apart, even when a slot is
        // empty.
        for (const auto& p : placed) state += p + "|";
        if (auto it = _memo.find(state); it != _memo.end()) return it->second;
        Node node;
        if (std::none_of(placed.begin(), placed.end(), [](const std::string& p) { return p.empty(); })) {
            node.live = true;
            // Reached once per finished board, because a second route to it is answered from the
            // memo above. This counts houses, not drop orders.
            ++_result.finishedHouses;
            _memo[state] = node;
            return node;
        }
        std::vector<BruteDrop> drops = Drops(board, placed);
        size_t good = 0, dead = 0;
        double sum = 0;
        node.touches = std::numeric_limits<int>::max();
        for (const BruteDrop& d : drops) {
            // A wrong drop leaves the state unchanged, so there is nothing to visit; it weighs in
            // only through drops.size().
            if (!d.colours) continue;
            // The board is copied for each drop, so undoing one needs no more than clearing the
            // room's slot.
            Board next = board;
            next.Occupy(d.shape, static_cast<int>(d.room));
            next.Connect(d.shape, static_cast<int>(d.room));
            placed[d.room] = d.key;
            Node child = Visit(next, placed, false);
            // Cleared before the check for a dead child, whose continue would otherwise leave the
            // room marked as placed for the next drop.
            placed[d.room].clear();
            if (!child.live) {
                ++dead;
                continue;
            }
            ++good;
            sum += child.expected;
            // A drop costs one drag and one tap per turn. Every route from a state drops the same
            // number of rooms, so the route with the fewest touches also has the fewest taps. Dead
            // children are skipped before this, since adding to their largest int would overflow.
            if (child.touches + d.taps + 1 < node.touches) {
                node.touches = child.touches + d.taps + 1;
                node.taps = child.taps + d.taps;
            }
        }
        node.live = good > 0;
        if (node.live) {
            // Models a player who picks evenly among the cued drops, repeats included, until a
            // good one comes up: (all - good) / good wrong picks on average. With 6 cued and 3
            // good that is 1. The mean of the good children's own expectations is added. A dead
            // end counts as one wrong drop.
            node.expected =
                static_cast<double>(drops.size() - good) / static_cast<double>(good) + sum / static_cast<double>(good);
            // Only dead ends entered from a state that could still be finished are counted; drops
            // made inside a lost position are not.
            _result.deadEndDrops += dead;
        }
        if (first) {
            // The figures for the first move describe the initial board alone, so deeper calls
            // must not overwrite them.
            _result.firstCuedDrops = drops.size();
            _result.firstWrongDrops = drops.size() - good;
        }
        _memo[state] = node;
        return node;
    }

    // Held by reference: the puzzle must outlive this object.
    const LevelPuzzle& _puzzle;
    DoorHints _hints;
    std::map<std::string, Node> _memo;
    LevelMeasurement _result;
};

void ExpectSame(const LevelMeasurement& fast, const LevelMeasurement& brute, const std::string& what) {
    EXPECT_TRUE(fast.complete) << what;
    EXPECT_EQ(fast.rooms, brute.rooms) << what;
    EXPECT_EQ(fast.freeCells, brute.freeCells) << what;
    EXPECT_EQ(fast.spareCells, brute.spareCells) << what;
    EXPECT_EQ(fast.finishedHouses, brute.finishedHouses) << what;
    EXPECT_EQ(fast.reachableStates, brute.reachableStates) << what;
    EXPECT_EQ(fast.deadEndDrops, brute.deadEndDrops) << what;
    EXPECT_EQ(fast.firstCuedDrops, brute.firstCuedDrops) << what;
    EXPECT_EQ(fast.firstWrongDrops, brute.firstWrongDrops) << what;
    EXPECT_EQ(fast.fewestTouches, brute.fewestTouches) << what;
    EXPECT_EQ(fast.fewestTaps, brute.fewestTaps) << what;
    // The two sides may add their fractions in a different order, so the last digits can differ.
    EXPECT_NEAR(fast.expectedWrongDrops, brute.expectedWrongDrops, 1e-9) << what;
}

// A corridor with the hall at x = 2 and a cell north of it:
//
//     . . C . . .
//     . . H . . .      H: doors west 1, east 1, north 3
//   two cells west of the hall, three east. A (three cells, door 1 at its west end) fits only
// east; B (two cells, door 1 at its west end) fits east too, where it leaves A no room, or turned
// round to the west; C (one cell, door 3 on its south side) belongs north.
house::GameContent CorridorLevel() {
    using content_testing::Room;
    using house::RoomDoor;
    using house::Side;
    // The first string is the northern row. The hall at (2, 0) therefore stands in the second
    // string, and the lone cell above it is (2, 1).
    house::HouseLayout h = content_testing::House("corridor", {"..#...", "######"}, {});
    h.rooms.push_back({"hall", {0, {2, 0}}, true});
    return content_testing::OneLevel(
        std::move(h),
        {Room("hall", {{0, 0}},
              {RoomDoor{{0, 0}, Side::West, 1}, RoomDoor{{0, 0}, Side::East, 1}, RoomDoor{{0, 0}, Side::North, 3}}),
         Room("a", {{0, 0}, {1, 0}, {2, 0}}, {RoomDoor{{0, 0}, Side::West, 1}}),
         Room("b", {{0, 0}, {1, 0}}, {RoomDoor{{0, 0}, Side::West, 1}}),
         Room("c", {{0, 0}}, {RoomDoor{{0, 0}, Side::South, 3}})},
        {"a", "b", "c"});
}

// The corridor is small enough to count by hand, so the expected numbers do not rest on the brute
// force, which is compared only at the end.
TEST(LevelMeasure, CountsDeadEndsAndTheDropsPlainMatsDoNotRuleOut) {
    const house::GameContent content = CorridorLevel();
    LevelPuzzle puzzle(content, 0);
    LevelMeasurement ids = house::LevelMeasure(puzzle, DoorHints::Ids).Measure();
    EXPECT_EQ(ids.finishedHouses, 1u);
    EXPECT_EQ(ids.freeCells, 6);
    EXPECT_EQ(ids.spareCells, 0);
    EXPECT_EQ(ids.firstCuedDrops, 4u) << "A east, B east, B west, C north";
    EXPECT_EQ(ids.firstWrongDrops, 1u) << "B east leaves A no room";
    // With A already in the east, B no longer fits there, so B east is possible only while A is in
    // the tray: from the start, or after C.
    EXPECT_EQ(ids.deadEndDrops, 2u) << "B east from the start and from the board with C";
    EXPECT_EQ(ids.fewestTaps, 2) << "B is turned round";
    // Three drags and the two taps for B.
    EXPECT_EQ(ids.fewestTouches, 5);

    LevelMeasurement doors = house::LevelMeasure(puzzle, DoorHints::Doors).Measure();
    // The hints change which drops are tried, but only correct drops lead to new states.
    EXPECT_EQ(doors.reachableStates, ids.reachableStates) << "the same drops colour rooms";
    EXPECT_EQ(doors.firstCuedDrops, 6u) << "C also against the hall's west and east doors";
    // B east, and C against each of the hall's two doors with id 1.
    EXPECT_EQ(doors.firstWrongDrops, 3u);
    EXPECT_GT(doors.expectedWrongDrops, ids.expectedWrongDrops) << "plain mats rule out fewer drops";

    for (DoorHints hints : {DoorHints::Ids, DoorHints::Doors})
        ExpectSame(house::LevelMeasure(puzzle, hints).Measure(), BruteForce(puzzle, hints).Run(),
                   hints == DoorHints::Ids ? "ids" : "doors");
}

TEST(LevelMeasure, AgreesWithBruteForceOnTheSmallShippedLevels) {
    const auto root = std::filesystem::path(HOUSE_SOURCE_DIR);
    house::ContentLoadResult loaded = house::ContentLoader::Load(root / "content");
    ASSERT_TRUE(loaded.Ok());
    int compared = 0;
    for (size_t i = 0; i < loaded.content->levels.size(); ++i) {
        LevelPuzzle puzzle(*loaded.content, static_cast<int>(i));
        // Each level is measured under both kinds of mat, whatever its own setting.
        for (DoorHints hints : {DoorHints::Ids, DoorHints::Doors}) {
            // The brute force copies a board per drop: levels of up to forty states, which take in
            // most of the list, the plain-mat levels and the last, hardest one.
            LevelMeasurement fast = house::LevelMeasure(puzzle, hints, 40).Measure();
            // A measure that ran out of its 40 states has only partial counts, so there is nothing
            // to compare. The floor on compared below keeps the test from passing with nearly
            // everything skipped.
            if (!fast.complete) continue;
            ExpectSame(fast, BruteForce(puzzle, hints).Run(), "level " + std::to_string(i));
            ++compared;
        }
    }
    EXPECT_GE(compared, 40) << "most levels, the hardest and the plain-mat ones among them";
}

}  // namespace
