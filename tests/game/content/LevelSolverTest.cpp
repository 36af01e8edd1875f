// The solver: the correct place among several that fit, chains in drop order, unsolvable levels.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/content/ContentValidator.h"
#include "game/content/LevelPuzzle.h"
#include "game/content/LevelSolver.h"
#include "tests/game/content/ContentFixtures.h"

namespace {

using content_testing::House;
using content_testing::OneLevel;
using content_testing::Room;
using house::CellPos;
using house::LevelPuzzle;
using house::LevelSolver;
using house::Side;

// An unturned hall that is already connected, which gives the tray rooms a first door to meet. The
// content must hold a template called hall.
house::HouseRoom Hall(CellPos at) { return {"hall", {0, at}, true}; }

// Solves level 0 and checks the answer by replaying it.
house::SolveResult SolveChecked(const house::GameContent& content) {
    // The test content is sound but for being one level long.
    for (const house::ContentProblem& p : house::ContentValidator::Validate(content))
        EXPECT_EQ(p.field, "levels") << p.ToString();
    LevelPuzzle puzzle(content, 0);
    house::SolveResult result = LevelSolver(puzzle).Solve();
    if (result.solved) {
        // The replay guards every solved level in these tests, so each test need only check the
        // details it is about. An unsolved result passes through untouched, and the caller must
        // assert solved before reading the steps.
        EXPECT_EQ(LevelSolver::CheckSolution(puzzle, result.steps), std::nullopt);
    }
    return result;
}

TEST(LevelSolver, FindsTheOnlyCorrectPlaceAmongSeveralThatFit) {
    // A 4 x 3 board; the hall stands on (1, 0) with a north door. The nook fits on the eleven
    // other cells in four turns each, but only above the hall, unturned, is its south door met.
    auto content = OneLevel(
        House("h", {"####", "####", "####"}, {Hall({1, 0})}),
        {Room("hall", {{0, 0}}, {{{0, 0}, Side::North, 5}}), Room("nook", {{0, 0}}, {{{0, 0}, Side::South, 5}})},
        {"nook"});
    LevelPuzzle puzzle(content, 0);
    LevelSolver solver(puzzle);
    // 12 cells less the hall's leaves 11, times 4 turns. A room without doors would look the same
    // in each turn and be counted once per cell.
    EXPECT_EQ(solver.FittingPlacements(0).size(), 44u) << "its door makes each of the four turns different";
    house::SolveResult result = SolveChecked(content);
    ASSERT_TRUE(result.solved) << result.reason;
    ASSERT_EQ(result.steps.size(), 1u);
    // North is the direction of growing y, so the cell above (1, 0) is (1, 1).
    EXPECT_EQ(result.steps[0].placement.at, CellPos(1, 1));
    EXPECT_EQ(result.steps[0].placement.turns, 0);
    // The argument caps the count. Ten leaves room to notice a second house if there were one.
    EXPECT_EQ(solver.CountSolutions(10), 1u);
}

TEST(LevelSolver, FindsTheTurnThatMakesTheDoorMeet) {
    // The hall's door faces east; the room's door is authored on its north side and must face
    // west. A tap takes north to east, so it takes three.
    auto content = OneLevel(
        House("h", {"##"}, {Hall({0, 0})}),
        {Room("hall", {{0, 0}}, {{{0, 0}, Side::East, 1}}), Room("room", {{0, 0}}, {{{0, 0}, Side::North, 1}})},
        {"room"});
    house::SolveResult result = SolveChecked(content);
    ASSERT_TRUE(result.solved) << result.reason;
    // North to east, east to south, south to west.
    EXPECT_EQ(result.steps[0].placement.turns, 3);
    EXPECT_EQ(result.steps[0].placement.at, CellPos(1, 0));
    EXPECT_EQ(result.steps[0].snapPosition, glm::vec3(1, 0, 0));
}

TEST(LevelSolver, BuildsChainsOutwardFromTheHall) {
    // hall (0, 0) -> kitchen (1..2, 0) -> pantry (3, 0); the pantry is first in the tray but its
    // only correct place is next to the kitchen, so the kitchen must be dropped first.
    auto content = OneLevel(House("h", {"####"}, {Hall({0, 0})}),
                            {Room("hall", {{0, 0}}, {{{0, 0}, Side::East, 1}}),
                             Room("kitchen", {{0, 0}, {1, 0}}, {{{0, 0}, Side::West, 1}, {{1, 0}, Side::East, 2}}),
                             Room("pantry", {{0, 0}}, {{{0, 0}, Side::West, 2}})},
                            {"pantry", "kitchen"});
    house::SolveResult result = SolveChecked(content);
    ASSERT_TRUE(result.solved) << result.reason;
    ASSERT_EQ(result.steps.size(), 2u);
    // Steps are listed in the order of dropping, not of the tray; trayIndex leads back to the tray
    // entry.
    EXPECT_EQ(result.steps[0].room, "kitchen");
    EXPECT_EQ(result.steps[0].trayIndex, 1);
    EXPECT_EQ(result.steps[0].cells, (std::vector<CellPos>{{1, 0}, {2, 0}}));
    // The kitchen covers columns 1 and 2, and the snap lies midway between their centres at 1.5.
    EXPECT_EQ(result.steps[0].snapPosition, glm::vec3(1.5f, 0, 0));
    EXPECT_EQ(result.steps[1].room, "pantry");
    EXPECT_EQ(result.steps[1].placement.at, CellPos(3, 0));

    LevelPuzzle puzzle(content, 0);
    std::vector<house::SolutionStep> reversed = {result.steps[1], result.steps[0]};
    // At step 1 nothing stands on (2, 0) yet, so the pantry's west door has no neighbour. It fits,
    // but fitting is not enough: every step must meet a door that is already connected.
    EXPECT_EQ(LevelSolver::CheckSolution(puzzle, reversed), "step 1: room 'pantry' at (3, 0) meets no connected door")
        << "the same houses dropped in the other order is not a solution";
}

TEST(LevelSolver, AvoidsACorrectPlaceThatLeavesNoRoomForTheRest) {
    // The hall at (0, 0) has doors id 1 to the east and north. The bar is correct both east of
    // the hall and above it, but east it takes cells the long room needs (that fits in row 0
    // only), so it must go above.
    auto content = OneLevel(House("h", {"##..", "####"}, {Hall({0, 0})}),
                            {Room("hall", {{0, 0}}, {{{0, 0}, Side::East, 1}, {{0, 0}, Side::North, 1}}),
                             Room("bar", {{0, 0}, {1, 0}}, {{{0, 0}, Side::West, 1}, {{0, 0}, Side::South, 1}}),
                             Room("long", {{0, 0}, {1, 0}, {2, 0}}, {{{0, 0}, Side::West, 1}})},
                            {"bar", "long"});
    house::SolveResult result = SolveChecked(content);
    ASSERT_TRUE(result.solved) << result.reason;
    // Looked up by name because both rooms connect straight to the hall, so either may be dropped
    // first.
    auto bar = std::find_if(result.steps.begin(), result.steps.end(), [](const auto& s) { return s.room == "bar"; });
    ASSERT_NE(bar, result.steps.end());
    // The first string is row 1, so (0, 1) and (1, 1) are its two cells. The bar's south door at
    // (0, 1) meets the hall's north door, and (1..3, 0) stays free for the long room. East of the
    // hall the bar would leave only (3, 0) in that row.
    EXPECT_EQ(bar->cells, (std::vector<CellPos>{{0, 1}, {1, 1}}));
    LevelPuzzle puzzle(content, 0);
    // The two possible drop orders end in the same house and count once.
    EXPECT_EQ(LevelSolver(puzzle).CountSolutions(10), 1u);
}

TEST(LevelSolver, EmptyTrayEntriesKeepTheirIndex) {
    auto content =
        OneLevel(House("h", {"##"}, {Hall({0, 0})}),
                 {Room("hall", {{0, 0}}, {{{0, 0}, Side::East, 1}}), Room("room", {{0, 0}}, {{{0, 0}, Side::West, 1}})},
                 {std::nullopt, "room"});
    house::SolveResult result = SolveChecked(content);
    ASSERT_TRUE(result.solved) << result.reason;
    // The room is the only one to drop, yet its index is 1: the empty entry before it is skipped
    // without closing the gap.
    EXPECT_EQ(result.steps[0].trayIndex, 1);
}

TEST(LevelSolver, ReportsWhyALevelCannotBeCompleted) {
    struct Case {
        const char* what;
        house::GameContent content;
        std::string reason;
    };
    // Shared by the two cases that fail on space, where the hall's door could be met if only the
    // rooms fitted.
    const house::RoomTemplate hallEast = Room("hall", {{0, 0}}, {{{0, 0}, Side::East, 1}});
    // The shed fills both free cells in turns 0 and 2, hence 2 arrangements, while the hall's door
    // faces off the board. The block needs two rows and there is one. Rooms a, b and c need 4
    // cells of 2. In the last case the room takes the one free cell in 4 turns and can meet the
    // store's door, but the store is not connected itself.
    Case cases[] = {
        {"the door can never face the hall's",
         OneLevel(House("h", {"###"}, {Hall({0, 0})}),
                  {Room("hall", {{0, 0}}, {{{0, 0}, Side::North, 1}}),
                   Room("shed", {{0, 0}, {1, 0}}, {{{0, 0}, Side::West, 1}})},
                  {"shed"}),
         "the tray rooms fit together in 2 arrangements, but in each some room never meets a connected door (at best 0 "
         "of "
         "1 rooms connect to the hall)"},
        {"a room fits nowhere",
         OneLevel(House("h", {"###"}, {Hall({0, 0})}),
                  {hallEast, Room("block", {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, {{{0, 0}, Side::West, 1}})}, {"block"}),
         "room 'block' (tray entry 0) fits nowhere on house 'h' in any turn"},
        {"the rooms do not fit together",
         OneLevel(House("h", {"###"}, {Hall({0, 0})}),
                  {hallEast, Room("a", {{0, 0}, {1, 0}}, {{{0, 0}, Side::West, 1}}),
                   Room("b", {{0, 0}}, {{{0, 0}, Side::West, 1}}), Room("c", {{0, 0}}, {{{0, 0}, Side::West, 1}})},
                  {"a", "b", "c"}),
         "the tray rooms do not fit on the board all together in any turns and places"},
        {"the matching door belongs to a room that is not connected",
         OneLevel(
             House("h", {"###"}, {Hall({0, 0}), {"store", {0, {2, 0}}, false}}),
             {Room("hall", {{0, 0}}, {{{0, 0}, Side::North, 1}}), Room("store", {{0, 0}}, {{{0, 0}, Side::West, 1}}),
              Room("room", {{0, 0}}, {{{0, 0}, Side::East, 1}})},
             {"room"}),
         "the tray rooms fit together in 4 arrangements, but in each some room never meets a connected door (at best 0 "
         "of "
         "1 rooms connect to the hall)"},
    };
    for (Case& c : cases) {
        LevelPuzzle puzzle(c.content, 0);
        house::SolveResult result = LevelSolver(puzzle).Solve();
        EXPECT_FALSE(result.solved) << c.what;
        // A failed search must not hand back the part of a solution it had reached.
        EXPECT_TRUE(result.steps.empty()) << c.what;
        EXPECT_EQ(result.reason, c.reason) << c.what;
    }
}

TEST(LevelSolver, GivesUpAtItsBudget) {
    auto content = OneLevel(House("h", {"####"}, {Hall({0, 0})}),
                            {Room("hall", {{0, 0}}, {{{0, 0}, Side::East, 1}}),
                             Room("kitchen", {{0, 0}, {1, 0}}, {{{0, 0}, Side::West, 1}, {{1, 0}, Side::East, 2}}),
                             Room("pantry", {{0, 0}}, {{{0, 0}, Side::West, 2}})},
                            {"pantry", "kitchen"});
    LevelPuzzle puzzle(content, 0);
    // The same level as in the chain test, which can be solved, so the limit of one state is the
    // only cause of failure.
    house::SolveResult result = LevelSolver(puzzle, 1).Solve();
    EXPECT_FALSE(result.solved);
    // Worded apart from the reasons for an unsolvable level: running out of budget proves nothing
    // about the level.
    EXPECT_EQ(result.reason, "the search gave up after 1 states without finding a solution");
}

TEST(LevelSolver, CountsDifferentFinishedHousesAndLeavesOutRepeatedTurns) {
    // Two identical one-door rooms left and right of a hall with doors both ways: two houses.
    house::RoomTemplate hall = Room("hall", {{0, 0}}, {{{0, 0}, Side::East, 1}, {{0, 0}, Side::West, 1}});
    auto content =
        OneLevel(House("h", {"###"}, {Hall({1, 0})}),
                 {hall, Room("a", {{0, 0}}, {{{0, 0}, Side::East, 1}}), Room("b", {{0, 0}}, {{{0, 0}, Side::East, 1}})},
                 {"a", "b"});
    LevelPuzzle puzzle(content, 0);
    LevelSolver solver(puzzle);
    EXPECT_EQ(solver.CountSolutions(100), 2u) << "a east and b west, or the other way round";
    // Counting stops at the limit, so a result equal to the limit means at least that many houses.
    EXPECT_EQ(solver.CountSolutions(1), 1u);

    // A bar with a door of the same id at each end looks the same after half a turn.
    auto bar = OneLevel(House("h", {"####"}, {Hall({0, 0})}),
                        {Room("hall", {{0, 0}}, {{{0, 0}, Side::East, 1}}),
                         Room("bar", {{0, 0}, {1, 0}}, {{{0, 0}, Side::West, 1}, {{1, 0}, Side::East, 1}})},
                        {"bar"});
    LevelPuzzle barPuzzle(bar, 0);
    LevelSolver barSolver(barPuzzle);
    for (const house::Placement& p : barSolver.FittingPlacements(0)) EXPECT_EQ(p.turns, 0) << "turns 2 repeats turns 0";
    // The bar lies along the single row on columns 1-2 or 2-3. Turns 1 and 3 would stand it
    // upright, where there is no second row.
    EXPECT_EQ(barSolver.FittingPlacements(0).size(), 2u);
}

TEST(LevelSolver, CheckSolutionNamesTheFirstBadStep) {
    auto content =
        OneLevel(House("h", {"###"}, {Hall({0, 0})}),
                 {Room("hall", {{0, 0}}, {{{0, 0}, Side::East, 1}}), Room("room", {{0, 0}}, {{{0, 0}, Side::West, 1}})},
                 {"room"});
    LevelPuzzle puzzle(content, 0);
    // The fields are the tray index, the room's name, the turns and cell of the placement, the
    // covered cells and the snap. Each bad step below departs from this one.
    house::SolutionStep good{0, "room", {0, {1, 0}}, {{1, 0}}, {1, 0, 0}};
    EXPECT_EQ(LevelSolver::CheckSolution(puzzle, std::vector{good}), std::nullopt);
    house::SolutionStep onHall{0, "room", {0, {0, 0}}, {{0, 0}}, {0, 0, 0}};
    EXPECT_EQ(LevelSolver::CheckSolution(puzzle, std::vector{onHall}), "step 1: room 'room' does not fit at (0, 0)");
    // The place is the correct one, so only the name can be at fault. The name is checked against
    // the tray entry, not merely against the templates.
    house::SolutionStep wrongRoom{0, "hall", {0, {1, 0}}, {{1, 0}}, {1, 0, 0}};
    EXPECT_EQ(LevelSolver::CheckSolution(puzzle, std::vector{wrongRoom}),
              "step 1: tray entry 0 is room 'room', not 'hall'");
    // The second copy is refused for its tray entry, although its cell is taken by then as well.
    EXPECT_EQ(LevelSolver::CheckSolution(puzzle, std::vector{good, good}), "step 2: tray entry 0 was dropped already");
    // Steps that are each correct are not enough; every room in the tray must have been dropped by
    // the end.
    EXPECT_EQ(LevelSolver::CheckSolution(puzzle, {}), "room 'room' (tray entry 0) is never dropped");
}

TEST(LevelPuzzle, StartsWithTheHouseRoomsOnTheBoard) {
    auto content = OneLevel(
        House("h", {"###", "#.#"}, {Hall({0, 0}), {"store", {1, {2, 1}}, false}}),
        {Room("hall", {{0, 0}}, {{{0, 0}, Side::North, 1}}), Room("store", {{0, 0}, {1, 0}}, {{{0, 0}, Side::West, 2}}),
         Room("room", {{0, 0}}, {{{0, 0}, Side::South, 1}})},
        {"room", std::nullopt, "room"});
    LevelPuzzle puzzle(content, 0);
    const house::Board& board = puzzle.InitialBoard();
    EXPECT_EQ(board.OccupantAt({0, 0}), puzzle.HouseOccupant(0));
    // A house room is known on the board by its position in the house's list, which HouseOccupant
    // turns into the board's number for it.
    EXPECT_EQ(board.OccupantAt({2, 1}), puzzle.HouseOccupant(1)) << "the store turned once covers (2, 1) and (2, 0)";
    EXPECT_EQ(board.OccupantAt({2, 0}), puzzle.HouseOccupant(1));
    EXPECT_EQ(board.ConnectedDoorId({0, 0}, Side::North), 1);
    // One turn brings the store's west door round to north at (2, 1), so a door does stand here.
    // The board gives ids only for connected rooms, and the store was placed as unconnected.
    EXPECT_FALSE(board.ConnectedDoorId({2, 1}, Side::North)) << "the store is not connected";
    // The map has 5 cells; the hall takes 1 and the store 2.
    EXPECT_EQ(board.FreeCellCount(), 2);
    ASSERT_EQ(puzzle.Tray().size(), 2u);
    // Tray() leaves out the empty entry, so its second element is the level's third entry and
    // keeps index 2.
    EXPECT_EQ(puzzle.Tray()[1].trayIndex, 2);
    // The content has one level, so index 1 is just past the end and is refused when the puzzle is
    // built.
    EXPECT_THROW(LevelPuzzle(content, 1), std::invalid_argument);
}

}  // namespace
