// The house's own rooms are set up when the house is made, after the board's and rooms' colliders
// of the same build are live.
#include "game/house/RoomInitializer.h"

#include <gtest/gtest.h>

#include "HouseTestSupport.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "support/WorldTest.h"

namespace {

using RoomInitializerTest = testing_support::WorldTest;

// Builds houses in which the initializer is added before the rooms and board it depends on, then
// checks the outcome once the build has ended. Setup has to wait for that end, since claiming
// cells needs the colliders of the whole build. Rooms that are active and enabled get their
// colliders switched off, their walls lowered and their cells claimed, while the others stay as
// they were made.
TEST_F(RoomInitializerTest, HouseRoomsAreFixedLoweredAndClaimTheirCells) {
    house::Room::Settings settings;
    settings.wallDownPosY = -0.3f;
    house::RoomInitializer* initializer = nullptr;
    house_test::Board board;
    house_test::MadeRoom hall, study, hidden, switchedOff;
    {
        // One build, the initializer made before everything it depends on.
        engine::World::BuildScope build;
        engine::SceneObject* houseRoot = engine::SceneObject::Create("House");
        initializer = houseRoot->AddComponent<house::RoomInitializer>();
        board = house_test::MakeBoard(3, 2);
        hall =
            house_test::MakeRoom({.footprint = {{0, 0}}, .connectedToHall = true}, settings, &houseRoot->transform());
        // The wing puts study one level deeper than hall, so the search has to go through all
        // descendants and not just direct children.
        engine::SceneObject* wing = engine::SceneObject::Create("Wing", &houseRoot->transform());
        study = house_test::MakeRoom({.footprint = {{1, 0}, {2, 0}}}, settings, &wing->transform());
        hidden = house_test::MakeRoom({.footprint = {{0, 1}}}, settings, &houseRoot->transform());
        // This room drops out because its object is inactive. The next one has an active object
        // and only its Room component disabled, so both ways of being off are covered.
        hidden.room->sceneObject().SetActive(false);
        switchedOff = house_test::MakeRoom({.footprint = {{1, 1}}}, settings, &houseRoot->transform());
        switchedOff.room->SetEnabled(false);
    }
    // Two of the four rooms qualify, and they are listed in the order they stand in the hierarchy.
    ASSERT_EQ(initializer->roomList.size(), 2u);
    EXPECT_EQ(initializer->roomList[0].Get(), hall.room);
    EXPECT_EQ(initializer->roomList[1].Get(), study.room);

    for (const house_test::MadeRoom* made : {&hall, &study}) {
        EXPECT_FALSE(made->room->Collider()->enabled());
        for (engine::Transform* wall : made->walls) EXPECT_FLOAT_EQ(wall->position().y, -0.3f);
    }
    EXPECT_EQ(board.At({0, 0})->RoomGrid(), hall.grids[0]);
    // The two-cell room claims a board cell with each of its own grids: the first takes (1, 0),
    // the second (2, 0).
    EXPECT_EQ(board.At({1, 0})->RoomGrid(), study.grids[0]);
    EXPECT_EQ(board.At({2, 0})->RoomGrid(), study.grids[1]);
    EXPECT_TRUE(board.At({0, 1})->IsEmpty());
    EXPECT_TRUE(board.At({1, 1})->IsEmpty());
    // The collider is still on, which shows that a skipped room is not touched at all, beyond
    // merely claiming no cell.
    EXPECT_TRUE(switchedOff.room->Collider()->enabled());
    EXPECT_TRUE(hall.room->ConnectedToHall());
}

// The same setup without an explicit build scope: instantiating the template has to hold the
// initializer back until its build function has added the room. The board exists beforehand.
TEST_F(RoomInitializerTest, AHouseTemplateSetsItsRoomsUpWhenMade) {
    house_test::Board board = house_test::MakeBoard(2, 1);
    engine::Templates::Register(engine::Template::Make<house::RoomInitializer>("House", [](engine::SceneObject& root) {
        root.AddComponent<house::RoomInitializer>();
        house_test::MakeRoom({.footprint = {{0, 0}, {1, 0}}, .connectedToHall = true}, {}, &root.transform());
    }));
    engine::SceneObject* madeHouse = engine::Instantiate(*engine::Templates::Find("House"));
    auto* initializer = madeHouse->GetComponent<house::RoomInitializer>();
    ASSERT_EQ(initializer->roomList.size(), 1u);
    EXPECT_TRUE(board.At({0, 0})->IsOccupied());
    EXPECT_TRUE(board.At({1, 0})->IsOccupied());
}

}  // namespace
