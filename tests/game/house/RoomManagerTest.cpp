// The room manager makes the level's rooms into the tray in level order, counts the tray's scroll
// limit, and announces completion exactly once.
#include "game/house/RoomManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "PuzzleTestSupport.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "framework/core/EventManager.h"
#include "game/house/EndSequenceEvent.h"
#include "game/house/RoomCheckEvent.h"
#include "game/house/RoomSlider.h"
#include "game/house/RoomSliderEvent.h"
#include "support/WorldTest.h"

namespace {

using house::RoomManager;
using puzzle_test::PlayLevel;
using puzzle_test::RegisterRoomTemplate;

// The tests build a RoomManager on the stack over a shared tray and drive it with events. Its
// constructor already makes the rooms and hands them to the tray; Initialize and Terminate only
// bracket the time in which it hears RoomCheckEvent. A check that finds all of its rooms completed
// sends the EndSequenceEvent counted here. The counter registers its own address, so it has to
// stay in place until its destructor unregisters it.
struct EndSequenceCounter {
    int count = 0;
    EndSequenceCounter() { orvo::EventManager::RegisterHandler<&EndSequenceCounter::OnEnd>(this); }
    ~EndSequenceCounter() { orvo::EventManager::UnregisterHandler<&EndSequenceCounter::OnEnd>(this); }
    void OnEnd(const house::EndSequenceEvent&) { ++count; }
};

// Registers room A with one cell and room B with two, and makes the tray. Managers are locals of
// the test bodies, so they are gone before the world with the tray is torn down.
class RoomManagerTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        house::Room::Settings settings;
        settings.wallDownPosY = -0.4f;
        RegisterRoomTemplate("A", {.settings = settings});
        RegisterRoomTemplate("B", {.footprint = {{0, 0}, {1, 0}}, .settings = settings});
        tray = puzzle_test::MakeTray({0, 0, -3});
    }

    house::RoomSlider* tray = nullptr;
};

TEST_F(RoomManagerTest, AnEmptyEntryKeepsItsSlotAndTheFirstLayoutClosesTheGap) {
    PlayLevel({"A", "", "B"});
    RoomManager manager(2, 2, &tray->transform(), tray, orvo::Orvo::GetSystem<orvo::LevelSystem>());
    manager.Initialize();

    // The list holds only rooms that were made, so B is at index 1 here although it is entry 2 of
    // the level.
    ASSERT_EQ(manager.RoomList().size(), 2u);
    house::Room* a = manager.RoomList()[0].Get();
    house::Room* b = manager.RoomList()[1].Get();
    EXPECT_EQ(manager.GetFirstRoom(), a);
    EXPECT_EQ(a->transform().parent(), &tray->transform());
    EXPECT_EQ(a->transform().localPosition(), glm::vec3(0, 0, 0));
    // The first position follows the level entry and not the list index: entry 2 × spacing 2 = 4,
    // which leaves a gap at x 2.
    EXPECT_EQ(b->transform().localPosition(), glm::vec3(4, 0, 0));
    EXPECT_EQ(a->InitialLocalPosition(), glm::vec3(0, 0, 0));
    EXPECT_EQ(b->InitialLocalPosition(), glm::vec3(4, 0, 0));
    // The limit counts rooms and not entries: (2 made − 1) × 2 = 2.
    EXPECT_FLOAT_EQ(manager.RoomSpawnOffsetLimit(), 2);
    EXPECT_FLOAT_EQ(manager.SpawnOffset(), 2);
    EXPECT_EQ(tray->RoomManager(), &manager);
    ASSERT_EQ(tray->RoomList().size(), 2u);
    EXPECT_EQ(tray->RoomList()[0].Get(), a);
    EXPECT_EQ(tray->RoomList()[1].Get(), b);
    // Made with their walls down.
    for (const auto& wall : b->WallList()) EXPECT_FLOAT_EQ(wall.Get()->position().y, -0.4f);

    house::RoomSliderEvent::Create().Send();
    // The layout goes by list index, so B's new place is 1 × 2 = 2. The target is set as soon as
    // the event is sent, while the transform is given some frames to get there.
    EXPECT_EQ(b->InitialLocalPosition(), glm::vec3(2, 0, 0));
    runtime().RunFor(0.2);
    EXPECT_NEAR(b->transform().localPosition().x, 2, 1e-4f);
    EXPECT_NEAR(a->transform().localPosition().x, 0, 1e-4f);
    // Terminate comes before the manager leaves scope, so that its handler does not stay
    // registered for a dead object.
    manager.Terminate();
}

// With the parent turned, the second slot lies at world z −3 − 1.5 = −4.5, while its local
// position is still x 1.5. Offsetting along world x would fail here.
TEST_F(RoomManagerTest, SlotsFollowTheParentsRightAxis) {
    tray->transform().SetEulerAngles({0, 90, 0});  // right is now world -z
    PlayLevel({"A", "A"});
    RoomManager manager(1.5f, 1.5f, &tray->transform(), tray, orvo::Orvo::GetSystem<orvo::LevelSystem>());
    // Initialize was not called: the rooms are there as soon as the constructor returns.
    house::Room* second = manager.RoomList().at(1).Get();
    const glm::vec3 world = second->transform().position();
    EXPECT_NEAR(world.x, 0, 1e-4f);
    EXPECT_NEAR(world.z, -3 - 1.5f, 1e-4f);
    EXPECT_NEAR(second->InitialLocalPosition().x, 1.5f, 1e-4f);
}

TEST_F(RoomManagerTest, ScrollLimitCountsTheRoomsMade) {
    struct Case {
        std::vector<std::string> rooms;
        float spacing;
        float limit;
    };
    // The limit is (rooms made − 1) × spacing: one room gives 0, three at 2 give 4, and four
    // entries of which two are empty give (2 − 1) × 3 = 3.
    for (const Case& c : std::vector<Case>{{{"A"}, 2, 0}, {{"A", "B", "A"}, 2, 4}, {{"", "A", "", "B"}, 3, 3}}) {
        PlayLevel(c.rooms);
        RoomManager manager(c.spacing, c.spacing, &tray->transform(), tray, orvo::Orvo::GetSystem<orvo::LevelSystem>());
        EXPECT_FLOAT_EQ(manager.RoomSpawnOffsetLimit(), c.limit) << c.rooms.size() << " entries";
        // The tray is shared by all cases, so each one takes its rooms off the list again and the
        // next starts with an empty one.
        for (const auto& room : manager.RoomList()) tray->RemoveRoom(room.Get());
    }
}

TEST_F(RoomManagerTest, AnUnknownTemplateIsReportedAndSkipped) {
    engine::LogCapture log;
    PlayLevel({"A", "Missing", "B"});
    RoomManager manager(2, 2, &tray->transform(), tray, orvo::Orvo::GetSystem<orvo::LevelSystem>());
    EXPECT_TRUE(log.Contains(engine::LogType::Error,
                             "Room data 'TestRooms' names room template 'Missing', which is not registered."));
    ASSERT_EQ(manager.RoomList().size(), 2u);
    // The unknown entry keeps its slot just as an empty one does, so B stands at 2 × 2 = 4.
    EXPECT_EQ(manager.RoomList()[1].Get()->transform().localPosition(), glm::vec3(4, 0, 0));
}

TEST_F(RoomManagerTest, ATemplateWithoutARoomIsReportedAndTakenDown) {
    engine::Templates::Register(engine::Template::Make("Plain", [](engine::SceneObject&) {}));
    engine::LogCapture log;
    PlayLevel({"Plain", "A"});
    RoomManager manager(2, 2, &tray->transform(), tray, orvo::Orvo::GetSystem<orvo::LevelSystem>());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Room template 'Plain' has no Room at its root."));
    ASSERT_EQ(manager.RoomList().size(), 1u);
    // Only A is left under the tray. No frame has run since, so the object without a Room must
    // already be detached when the constructor returns.
    EXPECT_EQ(tray->transform().childCount(), 1);
}

TEST_F(RoomManagerTest, ExactlyOneEndSequenceEventWhenTheLastRoomCompletes) {
    PlayLevel({"A", "B"});
    RoomManager manager(2, 2, &tray->transform(), tray, orvo::Orvo::GetSystem<orvo::LevelSystem>());
    manager.Initialize();
    EndSequenceCounter ends;
    // The house's own rooms are not the manager's: an uncompleted hall does not hold the end back.
    puzzle_test::MakeHouseRoom({{0, 0}}, {}, true);

    // This check finds no room completed and the one after it finds one of two; neither may end
    // the level.
    house::RoomCheckEvent::Create().Send();
    manager.RoomList()[0].Get()->OnRoomPlacedCorrectly();
    house::RoomCheckEvent::Create().Send();
    EXPECT_EQ(ends.count, 0);
    EXPECT_FALSE(manager.AreAllRoomsCompleted());

    // Completing a room only changes its state. The end is announced by the next check and not by
    // this call.
    manager.RoomList()[1].Get()->OnRoomPlacedCorrectly();
    EXPECT_TRUE(manager.AreAllRoomsCompleted());
    // The first of these checks sends the event; the other three find the manager already
    // completed and send nothing.
    for (int i = 0; i < 4; ++i) house::RoomCheckEvent::Create().Send();
    EXPECT_EQ(ends.count, 1);
    EXPECT_TRUE(manager.Completed());

    // Not even a room picked up and completed again brings a second one.
    manager.RoomList()[1].Get()->OnRoomPicked();
    // All rooms are completed once more at this point, so only the remembered completion keeps the
    // next check silent.
    manager.RoomList()[1].Get()->OnRoomPlacedCorrectly();
    house::RoomCheckEvent::Create().Send();
    EXPECT_EQ(ends.count, 1);
    manager.Terminate();
}

TEST_F(RoomManagerTest, ChecksAreHeardOnlyBetweenInitializeAndTerminate) {
    PlayLevel({"A"});
    RoomManager manager(2, 2, &tray->transform(), tray, orvo::Orvo::GetSystem<orvo::LevelSystem>());
    EndSequenceCounter ends;
    // The only room is completed up front, so each check below would end the level if the manager
    // were listening.
    manager.RoomList()[0].Get()->OnRoomPlacedCorrectly();
    house::RoomCheckEvent::Create().Send();
    EXPECT_EQ(ends.count, 0);
    manager.Initialize();
    manager.Terminate();
    house::RoomCheckEvent::Create().Send();
    EXPECT_EQ(ends.count, 0);
    EXPECT_EQ(orvo::EventManager::HandlerCount<house::RoomCheckEvent>(), 0);
}

TEST_F(RoomManagerTest, ALevelWithoutRoomDataMakesNothingAndNeverEnds) {
    auto level = PlayLevel({});
    // The level system shares this record, so clearing the room data now is in time for the
    // constructor below.
    level->roomData = nullptr;
    RoomManager manager(2, 2, &tray->transform(), tray, orvo::Orvo::GetSystem<orvo::LevelSystem>());
    manager.Initialize();
    EndSequenceCounter ends;
    house::RoomCheckEvent::Create().Send();
    EXPECT_FALSE(manager.IsRoomListMade());
    EXPECT_EQ(manager.GetFirstRoom(), nullptr);
    // An empty list must not count as all completed, or the first check would end a level that has
    // no rooms.
    EXPECT_FALSE(manager.AreAllRoomsCompleted());
    EXPECT_EQ(ends.count, 0);
    // With no rooms the tray cannot scroll.
    tray->Move(-5);
    EXPECT_FLOAT_EQ(tray->transform().localPosition().x, 0);
    manager.Terminate();
}

TEST_F(RoomManagerTest, RiseAllWallsRaisesTheManagersRooms) {
    house::Room::Settings settings;
    // The walls are to reach y 1.5 within 0.2 seconds; running for 0.3 leaves a margin before they
    // are measured.
    settings.wallupPosY = 1.5f;
    settings.wallUpDuration = 0.2f;
    RegisterRoomTemplate("High", {.settings = settings});
    PlayLevel({"High", "High"});
    RoomManager manager(2, 2, &tray->transform(), tray, orvo::Orvo::GetSystem<orvo::LevelSystem>());
    // Raising the walls is a direct call and needs no registered handler, so the manager is not
    // initialized here.
    manager.RiseAllWalls();
    runtime().RunFor(0.3);
    for (const auto& room : manager.RoomList())
        for (const auto& wall : room.Get()->WallList()) EXPECT_NEAR(wall.Get()->position().y, 1.5f, 1e-4f);
}

TEST_F(RoomManagerTest, TheTrayForgetsAManagerThatIsGone) {
    PlayLevel({"A", "A"});
    {
        RoomManager manager(2, 2, &tray->transform(), tray, orvo::Orvo::GetSystem<orvo::LevelSystem>());
        EXPECT_EQ(tray->RoomManager(), &manager);
    }
    // Terminate was not called, so it is the destructor that clears the tray's pointer.
    EXPECT_EQ(tray->RoomManager(), nullptr);
    tray->Move(-1);  // reads no freed manager
    // Two rooms at spacing 2 had given a limit of 2, which a step of −1 would fit. The tray stays
    // put because it has no manager to ask, not because it reached the end.
    EXPECT_FLOAT_EQ(tray->transform().localPosition().x, 0);
}

}  // namespace
