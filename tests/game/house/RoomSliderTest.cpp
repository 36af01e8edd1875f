// The tray: its list of rooms, its slots, scrolling within its limits, and the nearest slot.
#include "game/house/RoomSlider.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <glm/geometric.hpp>

#include "PuzzleTestSupport.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "framework/core/EventManager.h"
#include "game/house/RoomManager.h"
#include "game/house/RoomSliderEvent.h"
#include "support/WorldTest.h"

namespace {

using house::RoomManager;
using house::RoomSlider;

// Builds a real tray with real rooms and checks what it does with them: scrolling between its
// limits, stopping a running tween, keeping its list and slots in order, and finding the slot
// nearest the origin. A test calls TrayWith, which makes the tray, plays a level and builds the
// manager, and then reads the rooms back through RoomAt. The manager is given the tray's transform
// and pointer, so tests that destroy a tray themselves reset the manager first.
class RoomSliderTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The levels TrayWith plays name this template, so it is registered before any test body
        // runs.
        puzzle_test::RegisterRoomTemplate("A", {});
    }
    // A tray with n rooms of spacing 2, its manager in `manager`.
    RoomSlider* TrayWith(int n, float slideSpeed) {
        // The tray comes first because the manager takes its transform, and the level is played
        // before the manager is built on the level system.
        RoomSlider* tray = puzzle_test::MakeTray({0, 0, -3}, slideSpeed);
        puzzle_test::PlayLevel(std::vector<std::string>(static_cast<size_t>(n), "A"));
        manager =
            std::make_unique<RoomManager>(2, 2, &tray->transform(), tray, orvo::Orvo::GetSystem<orvo::LevelSystem>());
        return tray;
    }
    // The index follows the manager's list, not the tray's: a room moved to the front of the tray
    // keeps its index here. A bad index throws instead of reading past the end.
    house::Room* RoomAt(int i) const { return manager->RoomList().at(static_cast<size_t>(i)).Get(); }

    std::unique_ptr<RoomManager> manager;
};

TEST_F(RoomSliderTest, ScrollingStaysBetweenHomeAndTheLastSlot) {
    struct Case {
        const char* name;
        int rooms;
        float start;  // tray local x before the step
        float delta;  // finger movement along world x
        float speed;  // × frame time 0.25 gives the fraction of the way
        float span;   // the slot line the screen shows from home
        float expected;
    };
    // Three rooms at spacing 2 have slots at 0, 2 and 4, so the tray's x runs from 0 down to -4.
    // The visible span shortens that: 4 - 3 leaves a range of 1, and a span of 4 or more leaves
    // none. The step is delta × min(speed × 0.25, 1), so a speed of 2 turns -1 into -0.5.
    const std::vector<Case> cases = {
        {"right at home stays", 3, 0, 1, 4, 0, 0},
        {"left with t = 0.5 moves half", 3, 0, -1, 2, 0, -0.5f},
        {"left past the last slot stops at it", 3, -3, -5, 4, 0, -4},
        {"right from the left end moves back", 3, -4, 1.5f, 4, 0, -2.5f},
        {"t is limited to 1", 3, 0, -1, 400, 0, -1},
        {"one room cannot scroll", 1, 0, -1, 4, 0, 0},
        {"a zero speed does not move", 3, -1, -1, 0, 0, -1},
        {"a span in view shortens the scroll", 3, -1, -5, 4, 3, -1},
        {"a span showing every slot cannot scroll", 3, 0, -5, 4, 4, 0},
        {"a span wider than the slots cannot scroll", 3, 0, -5, 4, 9, 0},
    };
    // The step depends on frame time, so one frame runs with the new delta before the first case.
    runtime().SetFixedDelta(0.25f);
    runtime().RunFrames(1);
    for (const Case& c : cases) {
        RoomSlider* tray = TrayWith(c.rooms, c.speed);
        // The span is set before the start position, because setting it can itself pull a scrolled
        // tray back.
        tray->SetVisibleSpan(c.span);
        tray->transform().SetLocalPosition({c.start, 0, -3});
        tray->Move(c.delta);
        EXPECT_NEAR(tray->transform().localPosition().x, c.expected, 1e-5f) << c.name;
        EXPECT_FLOAT_EQ(tray->transform().localPosition().z, -3) << c.name;
        // Assigning a new manager would destroy the old one only after the new one is built, so it
        // goes here, before its tray.
        manager.reset();
        engine::DestroyImmediate(&tray->sceneObject());
    }
}

TEST_F(RoomSliderTest, AWiderViewBringsAScrolledTrayBackWithinItsLimit) {
    RoomSlider* tray = TrayWith(4, 4);  // slots 0 to 6
    tray->transform().SetLocalPosition({-6, 0, -3});
    // The last slot is at 6, so a span of 2 leaves a limit of 4 and the tray comes back from -6 at
    // once, with no scroll step.
    tray->SetVisibleSpan(2);
    EXPECT_FLOAT_EQ(tray->transform().localPosition().x, -4);
    tray->SetVisibleSpan(1);  // narrower again: nothing moves until the finger scrolls
    EXPECT_FLOAT_EQ(tray->transform().localPosition().x, -4);
    // The limit is a positive length, 6 - 1 = 5, while the tray's x runs down to -5.
    EXPECT_FLOAT_EQ(tray->ScrollLimit(), 5);
}

TEST_F(RoomSliderTest, AScrollStepStopsTheTraysTween) {
    runtime().SetFixedDelta(0.25f);
    RoomSlider* tray = TrayWith(3, 4);
    tray->SetMoveTween(engine::tween::LocalMove(tray->transform(), {-4, 0, -3}, 1));
    runtime().RunFrames(1);
    ASSERT_TRUE(tray->MoveTween().IsActive());
    const float before = tray->transform().localPosition().x;
    // A zero step moves nothing by itself, so a later change in x could only come from a tween
    // still running.
    tray->Move(0);
    EXPECT_FALSE(tray->MoveTween().IsActive());
    runtime().RunFrames(2);
    EXPECT_FLOAT_EQ(tray->transform().localPosition().x, before);
}

TEST_F(RoomSliderTest, AddingARoomAlreadyInTheTrayChangesNothing) {
    RoomSlider* tray = TrayWith(3, 10);
    house::Room* second = RoomAt(1);
    const glm::vec3 where = second->transform().localPosition();
    // Neither value of the flag may move the room to the front or append it a second time.
    tray->AddRoom(second, false);
    tray->AddRoom(second, true);
    ASSERT_EQ(tray->RoomList().size(), 3u);
    EXPECT_EQ(tray->RoomList()[1].Get(), second);
    EXPECT_EQ(second->transform().localPosition(), where);
}

TEST_F(RoomSliderTest, ARoomBackFromTheBoardGoesToTheFrontAndTheLayoutHasNoGaps) {
    runtime().SetFixedDelta(0.05f);
    RoomSlider* tray = TrayWith(3, 10);
    house::Room* first = RoomAt(0);
    house::Room* last = RoomAt(2);
    tray->RemoveRoom(last);
    tray->RemoveRoom(last);  // a second removal finds nothing
    last->transform().SetParent(nullptr, true);
    last->transform().SetPosition({7, 0, 5});
    EXPECT_EQ(tray->RoomList().size(), 2u);

    tray->AddRoom(last, false);
    // The event asks for the layout: the returned room takes slot 0 and the other two shift to 2
    // and 4.
    house::RoomSliderEvent::Create().Send();
    EXPECT_EQ(last->transform().parent(), &tray->transform());
    EXPECT_EQ(last->InitialLocalPosition(), glm::vec3(0, 0, 0));
    EXPECT_EQ(first->InitialLocalPosition(), glm::vec3(2, 0, 0));
    EXPECT_EQ(RoomAt(1)->InitialLocalPosition(), glm::vec3(4, 0, 0));
    EXPECT_FALSE(last->Collider()->enabled());  // not pickable while it travels
    runtime().RunFor(0.2);
    EXPECT_NEAR(glm::length(last->transform().localPosition()), 0, 1e-4f);
    EXPECT_TRUE(last->Collider()->enabled());
}

TEST_F(RoomSliderTest, ADestroyedRoomLeavesNoGap) {
    RoomSlider* tray = TrayWith(3, 10);
    // Fetched before the destruction, so the check does not depend on indices afterwards.
    house::Room* last = RoomAt(2);
    engine::DestroyImmediate(&RoomAt(1)->sceneObject());
    tray->Order();
    EXPECT_EQ(tray->RoomList().size(), 2u);
    EXPECT_EQ(last->InitialLocalPosition(), glm::vec3(2, 0, 0));
}

TEST_F(RoomSliderTest, TheClosestTargetBringsTheNearestUnplacedRoomToTheOrigin) {
    RoomSlider* tray = TrayWith(3, 10);                  // rooms at world x 0, 2, 4
    tray->transform().SetLocalPosition({-2.5f, 0, -3});  // now at -2.5, -0.5, 1.5
    // The target is the tray's position minus the room's world position: -2.5 - (-0.5) = -2 in x,
    // which brings the middle room to 0.
    EXPECT_EQ(tray->GetClosestTargetPosition(), glm::vec3(-2.5f, 0, -3) - RoomAt(1)->transform().position());
    RoomAt(1)->placed = true;  // 1.5 beats -2.5
    EXPECT_EQ(tray->GetClosestTargetPosition(), glm::vec3(-2.5f, 0, -3) - RoomAt(2)->transform().position());

    tray->transform().SetLocalPosition({-1, 0, -3});  // now at -1, 1, 3: a tie goes to the first
    RoomAt(1)->placed = false;
    EXPECT_EQ(tray->GetClosestTargetPosition(), glm::vec3(-1, 0, -3) - RoomAt(0)->transform().position());

    for (int i = 0; i < 3; ++i) RoomAt(i)->placed = true;
    // With every room placed there is no candidate, and the result is the zero vector, not the
    // tray's present position.
    EXPECT_EQ(tray->GetClosestTargetPosition(), glm::vec3(0));
}

TEST_F(RoomSliderTest, TheLayoutRequestIsHeardFromCreationToDestruction) {
    RoomSlider* tray = TrayWith(1, 10);
    EXPECT_EQ(orvo::EventManager::HandlerCount<house::RoomSliderEvent>(), 1);
    manager.reset();
    // The destruction takes effect at once, so the count can be read without running a frame.
    engine::DestroyImmediate(&tray->sceneObject());
    EXPECT_EQ(orvo::EventManager::HandlerCount<house::RoomSliderEvent>(), 0);
}

}  // namespace
