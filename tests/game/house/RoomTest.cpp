// Room pieces on a real board: turning, the fit test, snapping, claiming cells, looks, walls and
// the return to the tray.
#include "game/house/Room.h"

#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "HouseTestSupport.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "support/WorldTest.h"

namespace {

using house_test::MakeBoard;
using house_test::MakeRoom;

using RoomTest = testing_support::WorldTest;

// The turn about the vertical axis, 0 to 360, read off the forward vector.
float Yaw(const engine::Transform& t) {
    // Taking x before z makes +z read as 0 and +x as 90 degrees.
    const glm::vec3 f = t.forward();
    float degrees = glm::degrees(std::atan2(f.x, f.z));
    // atan2 gives -180 to 180, so a turn of 270 arrives as -90 and is lifted by 360. The small
    // margin keeps a rounding error just below 0 from reading as almost 360.
    if (degrees < -0.01f) degrees += 360;
    return degrees;
}

// The floor's material stands for the whole room: 0 is full colour, 1 is gray.
float Transition(const house_test::MadeRoom& made) {
    return made.floor->material().GetFloat(house::Room::TransitionParameter);
}

// Compares each axis on its own, so a failure shows which one is off. The failure is reported at
// these lines, not at the caller's.
void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(RoomTest, TwoQuickTurnsJumpTheFirstToItsEndAndAnimateTheSecond) {
    runtime().SetFixedDelta(0.05f);
    house::Room::Settings settings;
    // A linear quarter turn over 0.2 s covers 22.5 degrees in a 0.05 s frame, so one frame leaves
    // the room clearly between its start and its end.
    settings.rotationDuration = 0.2f;
    settings.rotationEase = engine::tween::Ease::Linear;
    house_test::MadeRoom made = MakeRoom({}, settings);
    engine::Transform& t = made.room->transform();

    made.room->Rotate();
    runtime().RunFrames(1);
    EXPECT_GT(Yaw(t), 0.5f);
    EXPECT_LT(Yaw(t), 89.5f);

    made.room->Rotate();  // the first turn is still running
    EXPECT_NEAR(Yaw(t), 90, 1e-3f);
    // CurrentRotation is the angle the room is turning to, already 180 while the transform still
    // shows 90.
    EXPECT_EQ(made.room->CurrentRotation(), glm::vec3(0, 180, 0));
    runtime().RunFrames(2);
    EXPECT_GT(Yaw(t), 90.5f);
    EXPECT_LT(Yaw(t), 179.5f);

    runtime().RunFor(0.3);
    EXPECT_NEAR(Yaw(t), 180, 1e-3f);
    EXPECT_FALSE(made.room->RotateTween().IsActive());
}

TEST_F(RoomTest, TurnsKeepCountingAndTakeTheShortWayRound) {
    runtime().SetFixedDelta(0.05f);
    house::Room::Settings settings;
    settings.rotationDuration = 0.2f;
    settings.rotationEase = engine::tween::Ease::Linear;
    house_test::MadeRoom made = MakeRoom({}, settings);
    // With no frame between the calls, each one finishes the turn before it: the room jumps to 90,
    // then to 180, and only the last quarter to 270 is animated.
    for (int i = 0; i < 3; ++i) made.room->Rotate();
    runtime().RunFor(0.3);
    EXPECT_NEAR(Yaw(made.room->transform()), 270, 1e-3f);

    made.room->Rotate();  // 270 to 360: a quarter turn forward, not three quarters back
    // The angle counts on to 360 instead of wrapping to 0, which keeps the turn going forward.
    EXPECT_EQ(made.room->CurrentRotation().y, 360);
    runtime().RunFrames(2);
    const float halfway = Yaw(made.room->transform());
    EXPECT_GT(halfway, 270.5f);
    EXPECT_LT(halfway, 359.5f);
    runtime().RunFor(0.3);
    // fmod folds a reading of 360 onto 0, since both are the same heading.
    EXPECT_NEAR(std::fmod(Yaw(made.room->transform()), 360.0f), 0, 1e-2f);
}

TEST_F(RoomTest, FitTestFailsOverAHoleAndOverAnotherRoom) {
    // Holes are given as row × width + column, so on a board 3 wide 1 × 3 + 1 = 4 is (1, 1).
    house_test::Board board = MakeBoard(3, 2, {4});  // (1, 1) is a hole
    house_test::MadeRoom room = MakeRoom({.footprint = {{0, 0}, {1, 0}}});
    house_test::MadeRoom other = MakeRoom({.footprint = {{2, 0}}});
    house::RoomGridHandler* footprint = room.footprint;

    EXPECT_TRUE(footprint->IsPlacedOnGrids());
    // Both shifts are less than half a cell, so each footprint cell still has the same board cell
    // beneath it.
    EXPECT_TRUE(footprint->IsPlacedOnGrids({0.4f, 0, 0.3f}));  // still over the same cells
    // The footprint would need (0, 1) and (1, 1); one missing cell is enough to fail the whole
    // room.
    EXPECT_FALSE(footprint->IsPlacedOnGrids({0, 0, 1}));       // (1, 1) is a hole
    EXPECT_FALSE(footprint->IsPlacedOnGrids({-1, 0, 0}));      // off the board
    EXPECT_TRUE(footprint->IsPlacedOnGrids({1, 0, 0}));
    // The other room has been above (2, 0) since it was made, but it blocks the cell only once it
    // claims it.
    other.footprint->PlaceRoomGrids();
    EXPECT_EQ(board.At({2, 0})->RoomGrid(), other.grids[0]);
    EXPECT_FALSE(footprint->IsPlacedOnGrids({1, 0, 0}));  // (2, 0) is taken
}

TEST_F(RoomTest, OwnCellsStopBlockingOnceThePickReleasesThem) {
    house_test::Board board = MakeBoard(3, 2, {4});
    house_test::MadeRoom room = MakeRoom({.footprint = {{0, 0}, {1, 0}}});
    // A drop links both ways: the board cell knows the room's grid, and the grid knows its board
    // cell.
    room.room->OnRoomDropped();
    EXPECT_EQ(board.At({0, 0})->RoomGrid(), room.grids[0]);
    EXPECT_EQ(board.At({1, 0})->RoomGrid(), room.grids[1]);
    EXPECT_EQ(room.grids[0]->GridHandler(), board.At({0, 0}));
    // The fit test makes no exception for the room's own claims, so a placed room must release its
    // cells before it is tested again.
    EXPECT_FALSE(room.footprint->IsPlacedOnGrids());

    room.room->OnRoomPicked();
    EXPECT_TRUE(board.At({0, 0})->IsEmpty());
    EXPECT_TRUE(board.At({1, 0})->IsEmpty());
    // The pick clears both ends of the link; a grid still pointing at its old cell would disagree
    // with the empty board.
    EXPECT_EQ(room.grids[0]->GridHandler(), nullptr);
    EXPECT_TRUE(room.footprint->IsPlacedOnGrids());
}

TEST_F(RoomTest, ATurnedFootprintIsTestedWhereItsCellsNowLie) {
    runtime().SetFixedDelta(0.05f);
    house_test::Board board = MakeBoard(3, 3, {3 * 2 + 1});  // (1, 2) is a hole
    house_test::MadeRoom line = MakeRoom({.footprint = {{0, 0}, {1, 0}, {2, 0}}});
    EXPECT_TRUE(line.footprint->IsPlacedOnGrids({0, 0, 1}));  // row 1
    // The line turns about its middle, (1, 0), so its cells become (1, -1), (1, 0) and (1, 1).
    line.room->Rotate();
    // The fit test goes by where the cells lie now, so the turn has to end first.
    runtime().RunFor(0.5);
    // Now along z through (1, 0): shifted one row up it would need the hole.
    EXPECT_FALSE(line.footprint->IsPlacedOnGrids({0, 0, 1}));
    EXPECT_FALSE(line.footprint->IsPlacedOnGrids());  // (1, -1) is off the board
}

TEST_F(RoomTest, SnapPositionIsTheMeanOfTheCellsFound) {
    house_test::Board board = MakeBoard(3, 2, {4});
    house_test::MadeRoom room = MakeRoom({.footprint = {{0, 0}, {1, 0}}, .height = 1});
    // The centres (0, 0) and (1, 0) average to 0.5 in x. The height comes from the board cells,
    // not from the room's own height of 1.
    ExpectNear(room.footprint->GetPlacedOnGridsPosition(), {0.5f, 0, 0});
    // The shifted cells hover at x = 1.3 and 2.3, over board cells 1 and 2, whose mean is 1.5.
    ExpectNear(room.footprint->GetPlacedOnGridsPosition({1.3f, 0, 0.2f}), {1.5f, 0, 0});
    // Only (0, 1) is found and it alone sets the mean. A snap position therefore does not show
    // that the room fits; that is for IsPlacedOnGrids to tell.
    ExpectNear(room.footprint->GetPlacedOnGridsPosition({0, 0, 1}), {0, 0, 1});  // (1, 1) finds none
    // No cell under any footprint cell: the room stays where it is.
    ExpectNear(room.footprint->GetPlacedOnGridsPosition({10, 0, 0}), {0.5f, 1, 0});
}

TEST_F(RoomTest, BoardQueriesFromThePivotAndTheReferenceCell) {
    house_test::Board board = MakeBoard(3, 1);
    house_test::MadeRoom single = MakeRoom({.footprint = {{2, 0}}});
    // This query looks below the room's pivot, which for a single cell is the cell itself.
    EXPECT_EQ(single.room->GetGridHandler(), board.At({2, 0}));
    single.room->MoveDirectly({5, 0, 0});
    EXPECT_EQ(single.room->GetGridHandler(), nullptr);

    house_test::MadeRoom pair = MakeRoom({.footprint = {{0, 0}, {1, 0}}});
    // The pivot of two cells lies between them at x = 0.5, so moving it to 0.8 carries the first
    // cell from 0 to 0.3.
    pair.room->MoveDirectly({0.8f, 0.5f, 0});  // the reference cell now hovers over (0.3, 0.5, 0)
    EXPECT_EQ(pair.room->GetSnapGridHandler({0, 0, 0}), board.At({0, 0}));
    EXPECT_EQ(pair.room->GetSnapGridHandler({1, 0, 0}), board.At({1, 0}));
    // The shifted point is at x = -0.7, beyond the edge of the first cell.
    EXPECT_EQ(pair.room->GetSnapGridHandler({-1, 0, 0}), nullptr);
    ExpectNear(pair.room->GetDistanceFromAGrid({0, 0, 0}), {-0.3f, -0.5f, 0});
    // The shift only chooses the board cell; the distance is measured from the unshifted reference
    // cell: 1 - 0.3 = 0.7 in x and 0 - 0.5 in y.
    ExpectNear(pair.room->GetDistanceFromAGrid({1, 0, 0}), {0.7f, -0.5f, 0});
    // With no cell below the shifted point the distance is zero, so a room moved by it stays put.
    ExpectNear(pair.room->GetDistanceFromAGrid({-1, 0, 0}), {0, 0, 0});
    // The last ray of the reference cell starts one unit above its shifted point.
    ExpectNear(pair.grids[0]->LastRay().origin(), {-0.7f, 1.5f, 0});
}

TEST_F(RoomTest, OnlyFootprintCellsWithADoorAreListed) {
    house_test::MadeRoom plain = MakeRoom({.footprint = {{0, 0}, {1, 0}}});
    EXPECT_TRUE(plain.footprint->GetRoomGridsWithDoor().empty());
    house_test::MadeRoom withDoor = MakeRoom({.footprint = {{0, 2}, {1, 2}}, .doors = {{.cell = 1}}});
    EXPECT_EQ(withDoor.footprint->GetRoomGridsWithDoor(), (std::vector<house::RoomGrid*>{withDoor.grids[1]}));
    // The reference cell is the first of the footprint, whichever cell has the door.
    EXPECT_EQ(withDoor.footprint->GetRoomGrid(), withDoor.grids[0]);
}

TEST_F(RoomTest, GlidingCoversTwentyFrameTimesOfTheWayPerFrame) {
    runtime().SetFixedDelta(0.025f);
    house_test::MadeRoom made = MakeRoom({});
    // Move reads the frame time, so a frame has to run before the new delta counts.
    runtime().RunFrames(1);
    made.room->Move({4, 0, 2});
    // 0.025 × 20 = 0.5, so one call covers half the way.
    ExpectNear(made.room->transform().position(), {2, 0, 1});
    runtime().SetFixedDelta(0.1f);
    runtime().RunFrames(1);
    made.room->Move({4, 0, 2});  // 0.1 × 20 is more than the whole way
    ExpectNear(made.room->transform().position(), {4, 0, 2});
}

TEST_F(RoomTest, MoveWithTweenArrivesInATenthOfASecond) {
    runtime().SetFixedDelta(0.02f);
    house_test::MadeRoom made = MakeRoom({});
    engine::tween::Tween move = made.room->MoveWithTween({3, 1, 0});
    // Two frames are 0.04 s of the 0.1 s trip, so the tween must still be running.
    runtime().RunFrames(2);
    EXPECT_TRUE(move.IsActive());
    runtime().RunFor(0.15);
    EXPECT_FALSE(move.IsActive());
    ExpectNear(made.room->transform().position(), {3, 1, 0});
}

TEST_F(RoomTest, PickingTurnsGrayAndTheTrayReturnColoursAgain) {
    runtime().SetFixedDelta(0.02f);
    engine::SceneObject* tray = engine::SceneObject::Create("Tray");
    tray->transform().SetPosition({0, 0, -3});
    house_test::MadeRoom made = MakeRoom({.height = 1});
    made.room->SetIsOnGrid(true);
    made.room->OnRoomPicked();
    EXPECT_FALSE(made.room->IsOnGrid());
    runtime().RunFor(0.15);
    EXPECT_FLOAT_EQ(Transition(made), 1);

    // The target is local to the tray, which stands at z = -3, so the room is heading for (2, 0,
    // -3) in the world.
    made.room->SetInitialLocalPosition({2, 0, 0});
    made.room->MoveToInitialPosition(&tray->transform());
    EXPECT_EQ(made.room->transform().parent(), &tray->transform());
    ExpectNear(made.room->transform().position(), {0, 1, 0});  // world position kept on re-parenting
    EXPECT_FALSE(made.room->Collider()->enabled());
    runtime().RunFrames(2);
    EXPECT_FALSE(made.room->Collider()->enabled());  // not pickable while on its way
    // With the two frames before it this makes 0.19 s, enough for both the trip and the return to
    // colour.
    runtime().RunFor(0.15);
    ExpectNear(made.room->transform().localPosition(), {2, 0, 0});
    EXPECT_TRUE(made.room->Collider()->enabled());
    EXPECT_FLOAT_EQ(Transition(made), 0);
    EXPECT_FALSE(made.room->MovementTween().IsActive());
}

TEST_F(RoomTest, TheLatestLookWins) {
    house_test::MadeRoom made = MakeRoom({});
    made.room->MakeRoomGray();
    // Both changes start in the same frame with opposite targets. If the first kept running, the
    // two would fight over one parameter, so the test tries both orders.
    made.room->MakeRoomColorized();
    runtime().RunFor(0.3);
    EXPECT_FLOAT_EQ(Transition(made), 0);
    made.room->MakeRoomColorized();
    made.room->MakeRoomGray();
    runtime().RunFor(0.3);
    EXPECT_FLOAT_EQ(Transition(made), 1);
}

TEST_F(RoomTest, ARendererWithoutTheLookParameterStartsInColour) {
    house_test::MadeRoom made = MakeRoom({});
    made.floor->SetMaterial(engine::Material("Plain"));
    made.room->MakeRoomGray();
    // Read before any frame runs: the change to gray has to begin from colour, not from an
    // undefined value.
    EXPECT_FLOAT_EQ(Transition(made), 0);
    runtime().RunFor(0.3);
    EXPECT_FLOAT_EQ(Transition(made), 1);
}

TEST_F(RoomTest, FetchInitialPositionTakesTheLocalPosition) {
    engine::SceneObject* tray = engine::SceneObject::Create("Tray");
    tray->transform().SetPosition({0, 0, -3});
    house_test::MadeRoom made = MakeRoom({});
    // Passing false keeps the local position instead of the world one. The room then sits at (4,
    // 0, -3) in the world, so storing the world position by mistake would show in z.
    made.room->transform().SetParent(&tray->transform(), false);
    made.room->transform().SetLocalPosition({4, 0, 0});
    made.room->FetchInitialPosition();
    EXPECT_EQ(made.room->InitialLocalPosition(), glm::vec3(4, 0, 0));
}

TEST_F(RoomTest, WallsDropAtOnceAndRiseWithATween) {
    house::Room::Settings settings;
    settings.wallDownPosY = -0.4f;
    settings.wallupPosY = 0.8f;
    settings.wallUpDuration = 0.3f;
    house_test::MadeRoom made = MakeRoom({.walls = 2}, settings);
    const glm::vec3 before = made.walls[1]->position();
    made.room->LowerWalls();
    // No frame has run since the call, so a wall lowered by a tween would still be at its old
    // height here.
    for (engine::Transform* wall : made.walls) EXPECT_FLOAT_EQ(wall->position().y, -0.4f);
    EXPECT_FLOAT_EQ(made.walls[1]->position().x, before.x);
    EXPECT_FLOAT_EQ(made.walls[1]->position().z, before.z);

    made.room->RiseWalls();
    // Three frames are enough to see the walls leave the lower height; the 0.4 s that follow
    // outlast the 0.3 s rise.
    runtime().RunFrames(3);
    EXPECT_GT(made.walls[0]->position().y, -0.4f);
    runtime().RunFor(0.4);
    for (engine::Transform* wall : made.walls) EXPECT_FLOAT_EQ(wall->position().y, 0.8f);
    // The rise changes only the height, so the wall keeps the x it had before it was lowered.
    EXPECT_FLOAT_EQ(made.walls[1]->position().x, before.x);
}

TEST_F(RoomTest, ColliderSwitches) {
    house_test::MadeRoom made = MakeRoom({});
    // Both switches act at once, with no frame between the call and the check.
    made.room->DisableCollider();
    EXPECT_FALSE(made.room->Collider()->enabled());
    made.room->EnableCollider();
    EXPECT_TRUE(made.room->Collider()->enabled());
}

}  // namespace
