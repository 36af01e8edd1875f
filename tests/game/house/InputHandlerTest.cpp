// The puzzle input handler on a real scene, driven by scripted touches through the gesture
// service and the input system: the modes chosen at pointer-down, lifting and scrolling from the
// tray, dropping on the board or back into the tray, turning with a tap, the timer start, and the
// switch that turns it off.
#include "game/house/InputHandler.h"

#include <gtest/gtest.h>

#include <vector>

#include <glm/geometric.hpp>

#include "PuzzleSceneFixture.h"
#include "engine/platform/HapticPreset.h"
#include "game/house/InputEvent.h"

namespace {

using engine::HapticPreset;
using puzzle_test::PuzzleEvents;

class InputHandlerTest : public puzzle_test::PuzzleSceneTest {
protected:
    std::vector<HapticPreset> Pulses() const {
        std::vector<HapticPreset> out;
        for (const auto& pulse : haptics->played()) out.push_back(pulse.preset);
        return out;
    }
    // Lifts tray room A straight up and lets it land on board cell (1, 1), next to the hall's door.
    void LiftAOntoTheBoard() {
        // A lifted from the tray floats 2 units further along +z than the finger.
        DragAndHold(Screen({0, 0, -3}), Screen({1, 0, -1}), 10, 30);
        Play();
        runtime().RunFor(0.2);  // the landing
    }
    void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
        EXPECT_NEAR(actual.z, expected.z, tolerance);
    }
};

TEST_F(InputHandlerTest, PointerDownChoosesTheModeFromWhatLiesUnderTheFinger) {
    StartLevel();
    house::Room* a = RoomAt(0);
    enum Mode { None, Slider, Movement, SlideDecide, GridDecide };
    struct Case {
        const char* name;
        glm::vec3 at;  // where the finger touches
        void (*prepare)(house::Room* a);
        Mode mode;
        bool roomCached;
        bool pickedUp;  // the room released its cells and turned gray
        int selectionPulses;
    };
    const std::vector<Case> cases = {
        {"empty ground", {3.5f, 0, -1.2f}, nullptr, None, false, false, 0},
        {"empty tray", {3.8f, 0, -3}, nullptr, Slider, false, false, 1},
        {"tray room", {0, 0, -3}, nullptr, SlideDecide, true, false, 1},
        // Off the board's edge, so where it is carried it finds no cell either.
        {"room outside tray and board",
         {4, 0, -1.5f},
         [](house::Room* room) {
             room->transform().SetParent(nullptr, true);
             room->transform().SetPosition({4, 0, -1.5f});
         },
         Movement,
         true,
         true,
         1},
        {"room on the board",
         {1, 0, 1},
         [](house::Room* room) {
             room->transform().SetParent(nullptr, true);
             room->transform().SetPosition({1, 0.1f, 1});
             room->RoomGridHandler()->PlaceRoomGrids();
             room->SetIsOnGrid(true);
         },
         GridDecide,
         true,
         true,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.prepare) c.prepare(a);
        runtime().RunFor(0.2);
        haptics->Clear();
        PuzzleEvents events;
        fingers->Press(0, Screen(c.at));
        runtime().RunFrames(1);

        EXPECT_EQ(events.order, "T");
        EXPECT_EQ(handler().IsRoomSliderActive(), c.mode == Slider);
        EXPECT_EQ(handler().IsRoomMovementActive(), c.mode == Movement);
        EXPECT_EQ(handler().IsSlideOrRoomMovementDecideActive(), c.mode == SlideDecide);
        EXPECT_EQ(handler().IsGridOrRoomMovementDecideActive(), c.mode == GridDecide);
        EXPECT_EQ(handler().CachedRoom(), c.roomCached ? a : nullptr);
        EXPECT_EQ(haptics->Count(HapticPreset::Selection), c.selectionPulses);
        runtime().RunFor(0.15);
        EXPECT_FLOAT_EQ(Look(a), c.pickedUp ? 1.0f : 0.0f);
        EXPECT_EQ(board.At({1, 1})->IsEmpty(), true);

        fingers->Release(0);
        fingers->Wait();
        Play();
        EXPECT_EQ(events.order.substr(1, 2), "SC");
        EXPECT_EQ(handler().CachedRoom(), nullptr);
        EXPECT_FALSE(handler().IsRoomSliderActive() || handler().IsRoomMovementActive() ||
                     handler().IsSlideOrRoomMovementDecideActive() || handler().IsGridOrRoomMovementDecideActive());
        runtime().RunFor(0.2);
    }
}

TEST_F(InputHandlerTest, ATrayRoomLiftedStraightUpIsPickedAndLandsOnTheBoard) {
    StartLevel();
    house::Room* a = RoomAt(0);
    house::Room* b = RoomAt(1);
    PuzzleEvents events;
    DragAndHold(Screen({0, 0, -3}), Screen({1, 0, -1}), 10, 30);

    runtime().RunFrames(1);  // the press: deciding
    EXPECT_TRUE(handler().IsSlideOrRoomMovementDecideActive());
    EXPECT_FLOAT_EQ(Look(a), 0);
    runtime().RunFrames(1);  // 38.4 px up and 19.2 px sideways: lifted, the slide limit is not reached
    EXPECT_TRUE(handler().IsRoomMovementActive());
    ExpectNear(handler().MoveOffset(), {0, 1, 2});
    runtime().RunFrames(30);
    // Over free cells the held room clicks onto them, hovering 0.1 above; the guide marks the
    // finger's wanted point.
    ExpectNear(guide->position(), {1, 1, 1});
    ExpectNear(a->transform().position(), {1, 0.1f, 1}, 0.01f);
    EXPECT_FLOAT_EQ(Look(a), 1);

    Play();
    EXPECT_TRUE(a->placed);
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_FALSE(tray->Contains(a));
    EXPECT_EQ(board.At({1, 1})->RoomGrid(), a->RoomGridHandler()->GetRoomGrid());
    runtime().RunFor(0.2);
    ExpectNear(a->transform().position(), {1, 0.1f, 1});
    // Its door meets the hall's: completed and connected.
    EXPECT_TRUE(a->Completed());
    EXPECT_TRUE(a->ConnectedToHall());
    EXPECT_EQ(events.order, "TSCC");
    EXPECT_EQ(Pulses(),
              (std::vector<HapticPreset>{HapticPreset::Selection, HapticPreset::Selection, HapticPreset::LightImpact}));
    // The tray closed its gap: B moved into the first slot.
    EXPECT_EQ(b->InitialLocalPosition(), glm::vec3(0));
    ExpectNear(b->transform().localPosition(), {0, 0, 0});
}

TEST_F(InputHandlerTest, WhenBothLimitsArePassedInOneMoveTheLiftWins) {
    StartLevel();
    house::Room* a = RoomAt(0);
    const glm::vec2 from = Screen({0, 0, -3});
    fingers->Press(0, from);
    fingers->Wait();
    fingers->MoveTo(0, from + glm::vec2(-60, 60));  // past both the 30 px slide and the 20 px move limit
    runtime().RunFrames(2);
    EXPECT_TRUE(handler().IsRoomMovementActive());
    EXPECT_FALSE(handler().IsRoomSliderActive());
    EXPECT_EQ(handler().CurrentDecideVector(), glm::vec2(-60, 60));
    EXPECT_FLOAT_EQ(tray->transform().localPosition().x, 0);
    fingers->Release(0);
    Play();
    runtime().RunFor(0.2);
    ExpectNear(a->transform().localPosition(), {0, 0, 0});  // it did not fit anywhere: back in its slot
}

TEST_F(InputHandlerTest, ASidewaysSwipeStartingOnATrayRoomScrollsTheTray) {
    StartLevel();
    house::Room* b = RoomAt(1);
    DragAndHold(Screen({2, 0, -3}), Screen({1, 0, -3}), 10, 0);  // 19.2 px a frame to the left
    runtime().RunFrames(3);                                      // two steps: 38.4 px past the 30 px slide limit
    EXPECT_TRUE(handler().IsRoomSliderActive());
    EXPECT_FLOAT_EQ(tray->transform().localPosition().x, 0);  // nothing moved while deciding
    Play();
    // The eight later steps of 0.1 world units each, followed fully (slide speed × frame time ≥ 1).
    EXPECT_NEAR(tray->transform().localPosition().x, -0.8f, 1e-4f);
    runtime().RunFor(0.2);
    EXPECT_EQ(b->transform().parent(), &tray->transform());
    ExpectNear(b->transform().localPosition(), {2, 0, 0});
    EXPECT_FLOAT_EQ(Look(b), 0);
    EXPECT_EQ(haptics->Count(HapticPreset::Selection), 1);
}

TEST_F(InputHandlerTest, TheTrayScrollsNoFurtherThanItsLastSlot) {
    StartLevel({"A", "B"});  // limit 2
    DragAndHold(Screen({3.8f, 0, -3}), Screen({-1.2f, 0, -3}), 10, 0);
    Play();
    EXPECT_NEAR(tray->transform().localPosition().x, -2, 1e-4f);
    DragAndHold(Screen({1.3f, 0, -3}), Screen({4.2f, 0, -3}), 10, 0);  // empty tray right of B
    Play();
    EXPECT_NEAR(tray->transform().localPosition().x, 0, 1e-4f);
}

TEST_F(InputHandlerTest, TheFirstReleaseLaysTheTrayOutWithoutGaps) {
    StartLevel({"A", "", "B"});
    house::Room* b = RoomAt(1);
    EXPECT_EQ(b->transform().localPosition(), glm::vec3(4, 0, 0));
    fingers->Tap(0, Screen({3.5f, 0, -1.2f}));
    Play();
    EXPECT_EQ(b->InitialLocalPosition(), glm::vec3(2, 0, 0));
    runtime().RunFor(0.2);
    ExpectNear(b->transform().localPosition(), {2, 0, 0});
}

TEST_F(InputHandlerTest, ABoardRoomTouchedAndReleasedInPlaceIsDroppedAgainAndJudged) {
    StartLevel();
    house::Room* a = RoomAt(0);
    LiftAOntoTheBoard();
    ASSERT_TRUE(a->Completed());
    haptics->Clear();
    PuzzleEvents events;

    fingers->Press(0, Screen({1, 0, 1}));
    fingers->Wait(5);
    fingers->Release(0);
    fingers->Wait();
    runtime().RunFrames(3);
    EXPECT_TRUE(handler().IsGridOrRoomMovementDecideActive());
    EXPECT_FALSE(a->Completed());                  // picked up at once ...
    EXPECT_TRUE(board.At({1, 1})->IsEmpty());      // ... releasing its cell
    EXPECT_GT(a->transform().position().y, 0.2f);  // gliding up towards the finger's point + 1
    Play();
    EXPECT_TRUE(a->placed);
    EXPECT_EQ(board.At({1, 1})->RoomGrid(), a->RoomGridHandler()->GetRoomGrid());
    EXPECT_EQ(a->CurrentRotation(), glm::vec3(0));  // a tap does not turn a board room
    runtime().RunFor(0.2);
    ExpectNear(a->transform().position(), {1, 0.1f, 1});
    EXPECT_TRUE(a->Completed());
    EXPECT_EQ(events.order, "TSCC");
    EXPECT_EQ(Pulses(), (std::vector<HapticPreset>{HapticPreset::Selection, HapticPreset::LightImpact}));
}

TEST_F(InputHandlerTest, ABoardRoomMovedPastTheLimitIsCarriedAndGoesToTheFrontWhenItDoesNotFit) {
    StartLevel();
    house::Room* a = RoomAt(0);
    house::Room* b = RoomAt(1);
    LiftAOntoTheBoard();
    haptics->Clear();

    DragAndHold(Screen({1, 0, 1}), Screen({4, 0, -2.5f}), 12, 20);
    runtime().RunFrames(2);
    EXPECT_TRUE(handler().IsRoomMovementActive());  // 3 units in 12 steps: 48 px a step
    runtime().RunFrames(25);
    EXPECT_GT(a->transform().position().x, 3.5f);  // carried off the board
    Play();
    EXPECT_FALSE(a->placed);
    ASSERT_EQ(tray->RoomList().size(), 2u);
    EXPECT_EQ(tray->RoomList()[0].Get(), a);
    EXPECT_EQ(tray->RoomList()[1].Get(), b);
    runtime().RunFor(0.2);
    EXPECT_EQ(a->transform().parent(), &tray->transform());
    ExpectNear(a->transform().localPosition(), {0, 0, 0});
    ExpectNear(b->transform().localPosition(), {2, 0, 0});
    EXPECT_TRUE(board.At({1, 1})->IsEmpty());
    EXPECT_FALSE(a->Completed());
    EXPECT_FLOAT_EQ(Look(a), 0);  // coloured again in the tray
    // Picked at down, picked again when it moved away, sent back at the release.
    EXPECT_EQ(Pulses(),
              (std::vector<HapticPreset>{HapticPreset::Selection, HapticPreset::Selection, HapticPreset::Selection}));
}

TEST_F(InputHandlerTest, ARoomReleasedWithACellOverAHoleGoesBackToItsSlot) {
    StartLevel();
    house::Room* b = RoomAt(1);
    // B's cells would stand over (2, 0) and the hole at (3, 0).
    DragAndHold(Screen({2, 0, -3}), Screen({2.5f, 0, -2}), 10, 30);
    runtime().RunFrames(35);
    EXPECT_TRUE(handler().IsRoomMovementActive());
    ExpectNear(b->transform().position(), {2.5f, 1, 0}, 0.01f);  // follows the guide, no snap
    haptics->Clear();
    PuzzleEvents events;
    Play();
    EXPECT_FALSE(b->placed);
    EXPECT_EQ(events.order, "SC");
    EXPECT_EQ(Pulses(), std::vector<HapticPreset>{HapticPreset::Selection});
    ASSERT_EQ(tray->RoomList().size(), 2u);
    EXPECT_EQ(tray->RoomList()[1].Get(), b);
    runtime().RunFor(0.2);
    EXPECT_EQ(b->transform().parent(), &tray->transform());
    ExpectNear(b->transform().localPosition(), {2, 0, 0});
    EXPECT_TRUE(board.At({2, 0})->IsEmpty());
}

TEST_F(InputHandlerTest, ATapTurnsATrayRoomAndATapOnEmptyTrayTurnsNothing) {
    StartLevel();
    house::Room* a = RoomAt(0);
    house::Room* b = RoomAt(1);
    fingers->Tap(0, Screen({0, 0, -3}));
    Play();
    EXPECT_EQ(a->CurrentRotation(), glm::vec3(0, 90, 0));
    EXPECT_EQ(Pulses(), (std::vector<HapticPreset>{HapticPreset::Selection, HapticPreset::LightImpact}));
    runtime().RunFor(0.5);
    EXPECT_NEAR(glm::dot(a->transform().forward(), glm::vec3(1, 0, 0)), 1, 1e-4f);
    ExpectNear(a->transform().localPosition(), {0, 0, 0});  // still in its slot

    haptics->Clear();
    fingers->Tap(0, Screen({3.8f, 0, -3}));
    Play();
    EXPECT_EQ(a->CurrentRotation(), glm::vec3(0, 90, 0));
    EXPECT_EQ(b->CurrentRotation(), glm::vec3(0));
    EXPECT_EQ(haptics->Count(HapticPreset::LightImpact), 0);
}

TEST_F(InputHandlerTest, ATouchOnEmptyGroundStartsTheTimerButChoosesNoMode) {
    StartLevel();
    PuzzleEvents events;
    fingers->Press(0, Screen({3.5f, 0, -1.2f}));
    fingers->Wait(3);
    fingers->Release(0);
    runtime().RunFrames(2);
    EXPECT_EQ(events.order, "T");
    EXPECT_EQ(handler().CachedRoom(), nullptr);
    EXPECT_EQ(handler().CachedGrid(), nullptr);
    EXPECT_EQ(handler().CachedRoomSlider(), nullptr);
    EXPECT_FALSE(handler().IsRoomSliderActive() || handler().IsRoomMovementActive() ||
                 handler().IsSlideOrRoomMovementDecideActive() || handler().IsGridOrRoomMovementDecideActive());
    Play();
    EXPECT_EQ(events.order, "TSC");
    EXPECT_TRUE(haptics->played().empty());
}

TEST_F(InputHandlerTest, SwitchedOffNoPointerEventChangesAnything) {
    StartLevel();
    house::Room* a = RoomAt(0);
    fingers->Tap(0, Screen({3.5f, 0, -1.2f}));
    Play();
    const engine::Ray ray = handler().CachedRay();
    haptics->Clear();
    PuzzleEvents events;

    house::InputEvent::Create(false).Send();
    EXPECT_FALSE(handler().IsActive());
    DragAndHold(Screen({0, 0, -3}), Screen({1, 0, -1}), 10, 5);
    runtime().RunFrames(6);
    EXPECT_EQ(handler().CachedRoom(), nullptr);
    EXPECT_EQ(handler().CachedRoomSlider(), nullptr);
    EXPECT_EQ(handler().CachedRay().origin(), ray.origin());
    EXPECT_EQ(handler().CachedRay().direction(), ray.direction());
    EXPECT_EQ(handler().CurrentDecideVector(), glm::vec2(0));
    Play();
    fingers->Tap(0, Screen({0, 0, -3}));
    Play();
    EXPECT_EQ(events.order, "");
    EXPECT_TRUE(haptics->played().empty());
    EXPECT_EQ(a->CurrentRotation(), glm::vec3(0));
    EXPECT_EQ(a->transform().parent(), &tray->transform());
    EXPECT_EQ(a->transform().localPosition(), glm::vec3(0));

    house::InputEvent::Create(true).Send();
    fingers->Tap(0, Screen({0, 0, -3}));
    Play();
    EXPECT_EQ(a->CurrentRotation(), glm::vec3(0, 90, 0));
    EXPECT_EQ(events.order, "TSC");
}

TEST_F(InputHandlerTest, TheGroundPointIsWhereTheCameraRayMeetsTheGroundOrTheOrigin) {
    StartLevel();
    struct Case {
        const char* name;
        glm::vec3 euler;
        bool meets;
    };
    const glm::vec2 screen = Screen({2.25f, 0, 0.5f});
    for (const Case& c : std::vector<Case>{{"looking down", {90, 0, 0}, true},
                                           {"looking along the ground", {0, 0, 0}, false},
                                           {"looking up from above", {-90, 0, 0}, false}}) {
        camera->transform().SetEulerAngles(c.euler);
        const glm::vec3 ground = handler().GetPlanePosition(glm::vec3(screen, 0));
        if (c.meets)
            ExpectNear(ground, {2.25f, 0, 0.5f});
        else
            EXPECT_EQ(ground, glm::vec3(0)) << c.name;
    }
}

TEST_F(InputHandlerTest, RaysFromARoomPositionFindTheBoardCellBelow) {
    StartLevel();
    EXPECT_EQ(handler().GetGridHandlerFromRoomPos({2, 40, 1}), board.At({2, 1}));
    EXPECT_EQ(handler().GetGridHandlerFromRoomPos({3, 3, 0}), nullptr);  // the hole
    EXPECT_EQ(handler().GetObjectOfTypeFromRoomPos<house::Room>({0, 2, -3}, house::Layers::RoomMask), RoomAt(0));
    EXPECT_EQ(handler().GetGridHandler(glm::vec3(Screen({1, 0, 2}), 0)), board.At({1, 2}));
    EXPECT_EQ(handler().GetRoomSlider(glm::vec3(Screen({1, 0, 2}), 0)), nullptr);
}

}  // namespace
