// The board's matrix, availability, neighbour and column queries over real cell objects.
#include "game/house/GridManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "HouseTestSupport.h"
#include "engine/core/Log.h"
#include "game/content/Geometry.h"
#include "support/WorldTest.h"

namespace {

using house::GridHandler;
using house_test::MakeBoard;

using GridManagerTest = testing_support::WorldTest;

// Occupies a board cell with a footprint cell made for the purpose.
void Occupy(GridHandler* cell) {
    // A cell counts as occupied once it holds a RoomGrid, so a bare object with that component
    // will do and no Room is needed.
    engine::SceneObject* object = engine::SceneObject::Create("Occupant");
    cell->SetRoomGrid(object->AddComponent<house::RoomGrid>());
}

TEST_F(GridManagerTest, ThreeByTwoBoardWithAHoleBuildsItsMatrix) {
    // List index 4 is 3 × 1 + 1, so the hole is at column 1, row 1.
    house_test::Board board = MakeBoard(3, 2, {4});
    // The matrix is indexed [row][column], while positions are written (column, row).
    const auto& matrix = board.manager->GridArray();
    ASSERT_EQ(matrix.size(), 2u);
    ASSERT_EQ(matrix[0].size(), 3u);
    EXPECT_FALSE(matrix[1][1]);
    EXPECT_EQ(board.manager->GetGrid({1, 1}), nullptr);
    // (1, 0) + (0, 1) lands on the hole.
    EXPECT_FALSE(board.manager->IsGridAvailable({1, 0}, {0, 1}));
    // Every other entry is the list entry at width × row + column, with its position written.
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1) continue;
            GridHandler* cell = board.list[house::CellIndex({column, row}, 3)];
            EXPECT_EQ(matrix[static_cast<size_t>(row)][static_cast<size_t>(column)].Get(), cell);
            EXPECT_EQ(cell->MatrixPosition(), glm::ivec2(column, row));
            EXPECT_EQ(board.manager->GetGrid({column, row}), cell);
        }
    // 3 × 1 + 2 = 5, written out by hand: the loop above takes its index from CellIndex and would
    // not notice a mistake there.
    EXPECT_EQ(board.list[5]->MatrixPosition(), glm::ivec2(2, 1));
}

TEST_F(GridManagerTest, AvailabilityIsExistenceOnTheBoard) {
    house_test::Board board = MakeBoard(3, 2, {4});
    struct Case {
        glm::ivec2 position, index;
        bool available;
    };
    // Only the sum of position and index is judged. (3, 0) + (-1, 0) is available although its
    // start is off the board, and (0, 0) + (1, 1) fails on the hole.
    const Case cases[] = {
        {{0, 0}, {-1, 0}, false}, {{0, 0}, {0, -1}, false}, {{2, 1}, {1, 0}, false}, {{2, 1}, {0, 1}, false},
        {{0, 0}, {1, 1}, false},  {{0, 0}, {2, 1}, true},   {{1, 0}, {0, 0}, true},  {{3, 0}, {-1, 0}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(board.manager->IsGridAvailable(c.position, c.index), c.available)
            << c.position.x << "," << c.position.y << " + " << c.index.x << "," << c.index.y;

    Occupy(board.At({0, 0}));
    EXPECT_TRUE(board.At({0, 0})->IsOccupied());
    // An occupied cell is still available here, so a caller that needs a free cell must also ask
    // the cell itself.
    EXPECT_TRUE(board.manager->IsGridAvailable({0, 0}, {0, 0}));
    EXPECT_EQ(board.manager->GetGrid({0, 0}), board.At({0, 0}));
}

TEST_F(GridManagerTest, NeighboursComeLeftRightNextRowPreviousRow) {
    house_test::Board board = MakeBoard(3, 3);
    auto corner = board.manager->GetNeighbourGrids(board.At({0, 0}));
    ASSERT_TRUE(corner.has_value());
    // Missing neighbours are left out rather than returned as null, so a corner gives two entries.
    // Comparing whole vectors checks the order too.
    EXPECT_EQ(*corner, (std::vector<GridHandler*>{board.At({1, 0}), board.At({0, 1})}));

    auto centre = board.manager->GetNeighbourGrids(board.At({1, 1}));
    ASSERT_TRUE(centre.has_value());
    EXPECT_EQ(*centre,
              (std::vector<GridHandler*>{board.At({0, 1}), board.At({2, 1}), board.At({1, 2}), board.At({1, 0})}));
}

TEST_F(GridManagerTest, NeighboursSkipHolesAndANullTargetIsReported) {
    house_test::Board board = MakeBoard(3, 2, {4});
    auto neighbours = board.manager->GetNeighbourGrids(board.At({1, 0}));
    ASSERT_TRUE(neighbours.has_value());
    // The next row holds the hole at (1, 1) and the previous row is off the board, which leaves
    // left and right.
    EXPECT_EQ(*neighbours, (std::vector<GridHandler*>{board.At({0, 0}), board.At({2, 0})}));

    // The capture has to exist before the call whose warning it checks.
    engine::LogCapture log;
    // No value at all marks a null target, unlike a real cell without neighbours, which gives an
    // empty list.
    EXPECT_FALSE(board.manager->GetNeighbourGrids(nullptr).has_value());
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "grid is null"));
}

TEST_F(GridManagerTest, ColumnScansRunFromOppositeEnds) {
    house_test::Board board = MakeBoard(3, 3, {3 * 1 + 2});  // a hole in column 2, row 1
    // The first empty cell is sought from the highest row down to row 0, the last one from row 0
    // upwards.
    EXPECT_EQ(board.manager->GetFirstEmptyGridInColumn(0), board.At({0, 2}));
    EXPECT_EQ(board.manager->GetLastEmptyGridInColumn(0), board.At({0, 0}));

    // The scans pass occupied cells and holes.
    Occupy(board.At({0, 2}));
    Occupy(board.At({0, 0}));
    // With rows 0 and 2 taken, both scans meet at row 1.
    EXPECT_EQ(board.manager->GetFirstEmptyGridInColumn(0), board.At({0, 1}));
    EXPECT_EQ(board.manager->GetLastEmptyGridInColumn(0), board.At({0, 1}));

    // A column of occupied cells and a hole has nothing to give.
    Occupy(board.At({2, 0}));
    Occupy(board.At({2, 2}));
    // A full column is an ordinary answer and gives null; only a column number off the board
    // throws.
    EXPECT_EQ(board.manager->GetFirstEmptyGridInColumn(2), nullptr);
    EXPECT_EQ(board.manager->GetLastEmptyGridInColumn(2), nullptr);
}

TEST_F(GridManagerTest, ColumnsOffTheBoardAndShortListsAreRefused) {
    house_test::Board board = MakeBoard(2, 2);
    // Two columns make 0 and 1 the valid numbers, so this call and the next fall just outside on
    // either side.
    EXPECT_THROW(board.manager->GetFirstEmptyGridInColumn(-1), std::out_of_range);
    EXPECT_THROW(board.manager->GetLastEmptyGridInColumn(2), std::out_of_range);

    engine::SceneObject* object = engine::SceneObject::Create("Board");
    // A 2 × 2 board needs four entries. The three here are null, which alone would mean holes, so
    // it is the length that is refused.
    EXPECT_THROW(object->AddComponent<house::GridManager>(2, 2, std::vector<GridHandler*>(3)), std::invalid_argument);
    EXPECT_THROW(object->AddComponent<house::GridManager>(-1, 2, std::vector<GridHandler*>{}), std::invalid_argument);
}

TEST_F(GridManagerTest, ADestroyedCellBecomesAHole) {
    house_test::Board board = MakeBoard(2, 1);
    // The board's own list keeps a raw pointer to the destroyed cell, so At({1, 0}) must not be
    // used after this. The manager is told nothing and has to notice by itself.
    engine::DestroyImmediate(&board.At({1, 0})->sceneObject());
    EXPECT_FALSE(board.manager->IsGridAvailable({1, 0}, {0, 0}));
    // The result has a value but is empty: the target exists and its only neighbour is gone.
    EXPECT_EQ(board.manager->GetNeighbourGrids(board.At({0, 0}))->size(), 0u);
}

TEST_F(GridManagerTest, AFootprintCellDestroyedWithItsRoomFreesTheCell) {
    house_test::Board board = MakeBoard(1, 1);
    Occupy(board.At({0, 0}));
    // Only the occupant goes; the cell stays and nobody clears its RoomGrid. It must read as empty
    // by itself, or the column scan below would pass it over.
    engine::DestroyImmediate(&board.At({0, 0})->RoomGrid()->sceneObject());
    EXPECT_TRUE(board.At({0, 0})->IsEmpty());
    EXPECT_EQ(board.manager->GetFirstEmptyGridInColumn(0), board.At({0, 0}));
}

}  // namespace
