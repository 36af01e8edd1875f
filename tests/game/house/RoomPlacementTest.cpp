// The correct-place rule with real door boxes: a dropped room is judged when its landing tween
// ends, against the doors of rooms connected to the hall.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "HouseTestSupport.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/RecordingHaptics.h"
#include "engine/tween/Tweens.h"
#include "framework/audio/VibrationSystem.h"
#include "framework/core/EventManager.h"
#include "framework/core/Orvo.h"
#include "game/house/Room.h"
#include "game/house/RoomCheckEvent.h"
#include "support/WorldTest.h"

namespace {

using house_test::MakeBoard;
using house_test::MakeRoom;

struct RoomChecks {
    int count = 0;
    void OnRoomCheck(const house::RoomCheckEvent&) { ++count; }
};

class RoomPlacementTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        runtime().SetFixedDelta(0.02f);
        orvo::EventManager::RegisterHandler<&RoomChecks::OnRoomCheck>(&checks);
        engine::Haptics::SetDevice(haptics);
        orvo::Orvo::GetSystem<orvo::VibrationSystem>()->SetIsVibrationEnabled(true);
    }
    void TearDown() override {
        orvo::EventManager::UnregisterHandler<&RoomChecks::OnRoomCheck>(&checks);
        WorldTest::TearDown();
    }

    // The hall on (0, 0) with its door on the right edge, on a 3 × 1 board.
    house_test::MadeRoom MakeHall(int doorId, bool connected) {
        board = MakeBoard(3, 1);
        house_test::MadeRoom hall =
            MakeRoom({.footprint = {{0, 0}}, .doors = {{.side = {1, 0}, .id = doorId}}, .connectedToHall = connected});
        hall.room->SetIsOnGrid(true);
        hall.footprint->PlaceRoomGrids();
        return hall;
    }

    // A room lifted above (2, 0) with its door on its left edge, dropped onto (1, 0) as the input
    // handler drops one: released and claimed first, then landed.
    house_test::MadeRoom DropNextToHall(int doorId) {
        house_test::MadeRoom room =
            MakeRoom({.footprint = {{2, 0}}, .doors = {{.side = {-1, 0}, .id = doorId}}, .height = 1});
        room.room->OnRoomPicked();
        room.room->MoveDirectly({1, 1, 0});
        room.room->placed = true;
        room.room->OnRoomDropped();
        room.room->MoveWithTweenUp(room.footprint->GetPlacedOnGridsPosition() + glm::vec3(0, 0.1f, 0));
        return room;
    }

    house_test::Board board;
    RoomChecks checks;
    std::shared_ptr<engine::RecordingHaptics> haptics = std::make_shared<engine::RecordingHaptics>(true);
};

struct DoorCase {
    const char* name;
    int hallDoor;
    bool hallConnected;
    bool completed;
};

class DoorJudgementTest : public RoomPlacementTest, public ::testing::WithParamInterface<DoorCase> {};

TEST_P(DoorJudgementTest, DoorsJudgeTheDropWhenItLands) {
    const DoorCase& c = GetParam();
    house_test::MadeRoom hall = MakeHall(c.hallDoor, c.hallConnected);
    house_test::MadeRoom room = DropNextToHall(1);
    EXPECT_FALSE(room.room->IsInCorrectPlace());  // still in the air: nothing is judged yet
    runtime().RunFrames(2);
    EXPECT_EQ(checks.count, 0);
    EXPECT_FALSE(room.room->Completed());

    runtime().RunFor(0.15);
    EXPECT_EQ(checks.count, 1);
    EXPECT_EQ(room.room->Completed(), c.completed);
    EXPECT_EQ(room.room->ConnectedToHall(), c.completed);
    EXPECT_TRUE(room.room->IsOnGrid());
    EXPECT_EQ(board.At({1, 0})->RoomGrid(), room.grids[0]);
    EXPECT_EQ(room.particle->IsPlaying(), c.completed);
    EXPECT_EQ(engine::tween::IsTweening(*room.furniture[0]), c.completed);
    // A light pulse for a room in its place, the selection pulse for one that is not.
    ASSERT_EQ(haptics->played().size(), 1u);
    EXPECT_EQ(haptics->played()[0].preset,
              c.completed ? engine::HapticPreset::LightImpact : engine::HapticPreset::Selection);
    runtime().RunFor(0.3);
    // Completed rooms show their colours; the others stay gray as picked.
    EXPECT_FLOAT_EQ(room.floor->material().GetFloat(house::Room::TransitionParameter), c.completed ? 0 : 1);
    EXPECT_EQ(room.furniture[0]->localScale(), glm::vec3(1));
}

INSTANTIATE_TEST_SUITE_P(Doors, DoorJudgementTest,
                         ::testing::Values(DoorCase{"MatchingDoorOnTheConnectedHall", 1, true, true},
                                           DoorCase{"MatchingDoorOnARoomNotConnected", 1, false, false},
                                           DoorCase{"ConnectedHallWithAnotherDoorId", 2, true, false}),
                         [](const ::testing::TestParamInfo<DoorCase>& test) { return std::string(test.param.name); });

TEST_F(RoomPlacementTest, ConnectionsSpreadOutwardFromTheHall) {
    house_test::MadeRoom hall = MakeHall(1, true);
    house_test::MadeRoom middle = MakeRoom(
        {.footprint = {{2, 0}}, .doors = {{.side = {-1, 0}, .id = 1}, {.side = {1, 0}, .id = 5}}, .height = 1});
    middle.room->MoveDirectly({1, 1, 0});
    middle.room->MoveWithTweenUp({1, 0.1f, 0});
    runtime().RunFor(0.2);
    ASSERT_TRUE(middle.room->Completed());

    house_test::MadeRoom last = MakeRoom({.footprint = {{2, 0}}, .doors = {{.side = {-1, 0}, .id = 5}}, .height = 1});
    last.room->MoveWithTweenUp({2, 0.1f, 0});
    runtime().RunFor(0.2);
    EXPECT_TRUE(last.room->Completed());
    EXPECT_EQ(checks.count, 2);
}

TEST_F(RoomPlacementTest, ADoorAmongManyOverlappingBoxesStillFindsItsMatch) {
    // Forty boxes enabled before the hall's door, all around the spot the doors meet at.
    for (int i = 0; i < 40; ++i) {
        engine::SceneObject* clutter = engine::SceneObject::Create("Clutter");
        clutter->transform().SetPosition({0.5f, 0.3f, 0});
        clutter->AddComponent<engine::BoxCollider>(glm::vec3(0.3f));
    }
    house_test::MadeRoom hall = MakeHall(1, true);
    house_test::MadeRoom room = DropNextToHall(1);
    runtime().RunFor(0.2);
    EXPECT_TRUE(room.room->Completed());
}

// A held room is gray with every flag false: grabbed again during its landing, it is not judged
// when the landing would have ended, not turned complete in the player's hand.
TEST_F(RoomPlacementTest, ARoomPickedDuringItsLandingIsNotJudged) {
    house_test::MadeRoom hall = MakeHall(1, true);
    house_test::MadeRoom room = DropNextToHall(1);
    runtime().RunFor(0.04);
    room.room->OnRoomPicked();
    runtime().RunFor(0.3);
    EXPECT_FALSE(room.room->Completed());
    EXPECT_FALSE(room.room->ConnectedToHall());
    EXPECT_FALSE(room.room->IsOnGrid());
    EXPECT_EQ(checks.count, 0);

    // Dropped again, it lands and is judged as any drop is.
    room.room->OnRoomDropped();
    room.room->MoveWithTweenUp(room.footprint->GetPlacedOnGridsPosition() + glm::vec3(0, 0.1f, 0));
    runtime().RunFor(0.3);
    EXPECT_TRUE(room.room->Completed());
    EXPECT_EQ(checks.count, 1);
}

TEST_F(RoomPlacementTest, AWrongDropDisconnectsTheRoom) {
    house_test::MadeRoom hall = MakeHall(1, true);
    house_test::MadeRoom room = MakeRoom({.footprint = {{2, 0}}, .doors = {{.side = {1, 0}, .id = 1}}, .height = 1});
    room.room->SetConnectedToHall(true);
    room.room->MoveWithTweenUp({2, 0.1f, 0});
    runtime().RunFor(0.2);
    EXPECT_FALSE(room.room->Completed());
    EXPECT_FALSE(room.room->ConnectedToHall());
    EXPECT_TRUE(room.room->IsOnGrid());
}

TEST_F(RoomPlacementTest, ARoomWithoutDoorsIsNeverInItsPlace) {
    house_test::MadeRoom hall = MakeHall(1, true);
    house_test::MadeRoom room = MakeRoom({.footprint = {{1, 0}}});
    EXPECT_FALSE(room.room->IsInCorrectPlace());
    // A door box of its own does not count as the door it meets.
    house_test::MadeRoom self = MakeRoom({.footprint = {{2, 0}}, .doors = {{.side = {1, 0}, .id = 3}}});
    self.room->SetConnectedToHall(true);
    EXPECT_FALSE(self.room->IsInCorrectPlace());
}

TEST_F(RoomPlacementTest, PlacedCorrectlyTwiceChangesNothingTheSecondTime) {
    house_test::MadeRoom hall = MakeHall(1, true);
    house_test::MadeRoom room = DropNextToHall(1);
    runtime().RunFor(0.2);
    ASSERT_TRUE(room.room->Completed());
    runtime().RunFor(1.5);  // the pop and the particle effect are over
    ASSERT_FALSE(room.particle->IsPlaying());
    ASSERT_EQ(engine::tween::ActiveTweenCount(), 0);

    haptics->Clear();
    room.room->OnRoomPlacedCorrectly();
    EXPECT_TRUE(haptics->played().empty());
    EXPECT_EQ(engine::tween::ActiveTweenCount(), 0);
    EXPECT_FALSE(room.particle->IsPlaying());
    EXPECT_TRUE(room.room->Completed());
    EXPECT_TRUE(room.room->ConnectedToHall());
    EXPECT_EQ(checks.count, 1);
}

TEST_F(RoomPlacementTest, PickingACompletedRoomUndoesItButNotItsNeighbours) {
    house_test::MadeRoom hall = MakeHall(1, true);
    house_test::MadeRoom room = DropNextToHall(1);
    runtime().RunFor(0.2);
    ASSERT_TRUE(room.room->Completed());
    room.room->OnRoomPicked();
    EXPECT_FALSE(room.room->Completed());
    EXPECT_FALSE(room.room->ConnectedToHall());
    EXPECT_FALSE(room.room->IsOnGrid());
    EXPECT_TRUE(board.At({1, 0})->IsEmpty());
    EXPECT_TRUE(hall.room->ConnectedToHall());
}

TEST_F(RoomPlacementTest, FurniturePopsBackToUnitScaleWhenInterrupted) {
    house_test::MadeRoom room = MakeRoom({.furniture = 1});
    room.room->CorrectPlacementAnim();
    runtime().RunFrames(3);
    EXPECT_NE(room.furniture[0]->localScale(), glm::vec3(1));
    room.room->CorrectPlacementAnim();  // kills the running pop, which puts the scale back first
    EXPECT_EQ(room.furniture[0]->localScale(), glm::vec3(1));
    runtime().RunFor(0.4);
    EXPECT_EQ(room.furniture[0]->localScale(), glm::vec3(1));
}

}  // namespace
