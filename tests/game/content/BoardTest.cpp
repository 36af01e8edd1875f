// The fit test, door meeting and the correct-place rule on a board.
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/content/Board.h"

namespace {

using house::Board;
using house::CellPos;
using house::PlacedShape;
using house::RoomDoor;
using house::Side;

// Checks the placing rules from the smallest up: when two doors meet, when a shape fits, and when
// a room stands in its correct place. x grows to the east and y to the north, so the north door of
// (1, 1) faces (1, 2). Fitting looks only at cells, while a correct place also needs a door that
// meets one of a connected room. A room therefore goes through two steps, Occupy to take its cells
// and Connect to offer its doors, and Release undoes both.
TEST(DoorsMeet, OnlyFacingDoorsOfNeighbourCellsWithTheSameId) {
    struct Case {
        const char* what;
        RoomDoor a, b;
        bool meet;
    };
    const Case cases[] = {
        {"east meets west of the cell to the east", {{1, 1}, Side::East, 3}, {{2, 1}, Side::West, 3}, true},
        {"west meets east of the cell to the west", {{1, 1}, Side::West, 3}, {{0, 1}, Side::East, 3}, true},
        {"north meets south of the cell to the north", {{1, 1}, Side::North, 3}, {{1, 2}, Side::South, 3}, true},
        {"south meets north of the cell to the south", {{1, 1}, Side::South, 0}, {{1, 0}, Side::North, 0}, true},
        {"same side", {{1, 1}, Side::East, 3}, {{2, 1}, Side::East, 3}, false},
        {"different id", {{1, 1}, Side::East, 3}, {{2, 1}, Side::West, 4}, false},
        {"not adjacent", {{1, 1}, Side::East, 3}, {{3, 1}, Side::West, 3}, false},
        {"diagonal", {{1, 1}, Side::East, 3}, {{2, 2}, Side::West, 3}, false},
        {"neighbours with their backs to each other", {{1, 1}, Side::West, 3}, {{2, 1}, Side::East, 3}, false},
        {"opposite sides but the wrong pair of cells", {{1, 1}, Side::North, 3}, {{2, 1}, Side::South, 3}, false},
        {"the same cell", {{1, 1}, Side::East, 3}, {{1, 1}, Side::West, 3}, false},
    };
    // The answer may not depend on which door is given first.
    for (const Case& c : cases) {
        EXPECT_EQ(house::DoorsMeet(c.a, c.b), c.meet) << c.what;
        EXPECT_EQ(house::DoorsMeet(c.b, c.a), c.meet) << c.what << " (swapped)";
    }
}

// A 3 x 2 board with a hole at (2, 1):  row 1 "##."  row 0 "###".
Board SmallBoard() { return Board(3, 2, {true, true, true, true, true, false}); }

TEST(Board, FitNeedsEveryCellToExistAndBeFree) {
    Board board = SmallBoard();
    // 7 is the occupant's key, used again below to look it up and to release it.
    board.Occupy({{{0, 0}}, {}}, 7);
    struct Case {
        const char* what;
        std::vector<CellPos> cells;
        bool fits;
    };
    const Case cases[] = {
        {"free cells", {{1, 0}, {1, 1}}, true},
        {"partly over the hole", {{1, 1}, {2, 1}}, false},
        {"partly over an occupied cell", {{0, 0}, {1, 0}}, false},
        {"partly off the board", {{2, 0}, {3, 0}}, false},
        {"below row 0", {{1, 0}, {1, -1}}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(board.Fits({c.cells, {}}), c.fits) << c.what;
    EXPECT_EQ(board.OccupantAt({0, 0}), 7);
    // 3 x 2 gives 6 cells; less the hole and the one occupied cell, 4 are free. Asking Fits above
    // took none of them.
    EXPECT_EQ(board.FreeCellCount(), 4);
    board.Release(7);
    EXPECT_TRUE(board.Fits({{{0, 0}, {1, 0}}, {}})) << "a released room's cells are free again";
}

TEST(Board, CorrectPlaceNeedsAMatchingDoorOfAConnectedRoom) {
    Board board = SmallBoard();
    // The hall's only door opens east from (0, 0) onto (1, 0). Its upper cell (0, 1) has none, so
    // a room at (1, 1) touches the hall without meeting a door.
    PlacedShape hall{{{0, 0}, {0, 1}}, {{{0, 0}, Side::East, 1}}};
    board.Occupy(hall, 10);
    board.Connect(hall, 10);
    // Its west door also opens onto (1, 0), with id 2. A room there with an east door of id 2
    // would match it, so only the missing Connect makes that case false.
    PlacedShape store{{{2, 0}}, {{{2, 0}, Side::West, 2}}};
    board.Occupy(store, 11);  // on the board but not connected

    struct Case {
        const char* what;
        PlacedShape room;
        bool correct;
    };
    // One meeting door is enough: the north door with id 5 meets nothing and does no harm. Sharing
    // a wall is not enough without a door on both sides of it.
    const Case cases[] = {
        {"its door meets the hall's", {{{1, 0}}, {{{1, 0}, Side::West, 1}}}, true},
        {"one of several doors meets", {{{1, 0}}, {{{1, 0}, Side::North, 5}, {{1, 0}, Side::West, 1}}}, true},
        {"different id", {{{1, 0}}, {{{1, 0}, Side::West, 2}}}, false},
        {"door on the wrong side", {{{1, 0}}, {{{1, 0}, Side::South, 1}}}, false},
        {"matching door of a room that is not connected", {{{1, 0}}, {{{1, 0}, Side::East, 2}}}, false},
        {"next to the hall but not at its door", {{{1, 1}}, {{{1, 1}, Side::West, 1}}}, false},
        {"door facing the hole", {{{1, 1}}, {{{1, 1}, Side::East, 1}}}, false},
        {"no doors", {{{1, 0}}, {}}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(board.IsInCorrectPlace(c.room), c.correct) << c.what;

    EXPECT_EQ(board.ConnectedDoorId({0, 0}, Side::East), 1);
    EXPECT_FALSE(board.ConnectedDoorId({2, 0}, Side::West)) << "an unconnected room offers no door";
    // Releasing drops the connection along with the cells, so the room that was correct in the
    // first case no longer is.
    board.Release(10);
    EXPECT_FALSE(board.IsInCorrectPlace({{{1, 0}}, {{{1, 0}, Side::West, 1}}})) << "a picked-up hall connects nothing";
}

TEST(Board, RejectsSizesItCannotHold) {
    EXPECT_THROW(Board(0, 2, {}), std::invalid_argument);
    // The list has the right 17 entries, so it is the width that is refused. The next line has a
    // valid size but 3 entries for 4 cells.
    EXPECT_THROW(Board(17, 1, std::vector<bool>(17, true)), std::invalid_argument);
    EXPECT_THROW(Board(2, 2, {true, true, true}), std::invalid_argument);
}

}  // namespace
