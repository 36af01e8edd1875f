// Real fingers through the gesture service press and click UI buttons once the two are connected.
#include "engine/ui/ConnectGestures.h"

#include <gtest/gtest.h>

#include <memory>

#include "UiTestSupport.h"
#include "engine/input/Gestures.h"
#include "engine/input/ScriptedFingerSource.h"
#include "engine/ui/EventSystem.h"
#include "support/WorldTest.h"

namespace {

using engine::Gestures;

// The base set-up comes first, because the canvas and button are created in its world. The
// connection is left to the tests, so they can compare behaviour with and without it.
class ConnectGesturesTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        fingers = std::make_shared<engine::ScriptedFingerSource>();
        Gestures::SetSource(fingers);
        engine::ui::Canvas* canvas = ui_test::MakeCanvas("Canvas");
        ui_test::MakeButton("Button", canvas->transform(), {0, 0}, {200, 200}, &clicks);
        // Keeps the flag of the latest finger down, so a later tap overwrites it.
        Gestures::OnFingerDown().Add([this](const engine::Finger& f) { overGui = f.isOverGui; });
    }

    std::shared_ptr<engine::ScriptedFingerSource> fingers;
    int clicks = 0;
    bool overGui = false;
    static constexpr glm::vec2 kOnButton{540, 960};  // the screen's centre
    // The button is 200 high around y = 960 and reaches down to 860, so y = 400 is well clear of
    // it.
    static constexpr glm::vec2 kBesideIt{540, 400};
};

TEST_F(ConnectGesturesTest, WithoutTheConnectionNoTouchIsOnTheInterface) {
    fingers->Tap(0, kOnButton);
    // Tap scripts the finger; the frames are what play its press and release.
    runtime().RunFrames(3);
    EXPECT_FALSE(overGui);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ConnectGesturesTest, ATapOnAButtonIsOverTheInterfaceAndClicksIt) {
    engine::ui::ConnectGestures();
    engine::ui::ConnectGestures();  // a second call adds no second listener
    fingers->Tap(0, kOnButton);
    runtime().RunFrames(3);
    EXPECT_TRUE(overGui);
    EXPECT_EQ(clicks, 1);

    fingers->Tap(1, kBesideIt);
    runtime().RunFrames(3);
    EXPECT_FALSE(overGui);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ConnectGesturesTest, APressThatLeavesTheButtonDoesNotClick) {
    engine::ui::ConnectGestures();
    fingers->Drag(0, kOnButton, kBesideIt, 5);
    runtime().RunFrames(8);
    EXPECT_TRUE(overGui);
    EXPECT_EQ(clicks, 0);
    // The finger lifted away from the button, yet the release still has to reach the event system,
    // or pointer 0 would stay pressed.
    EXPECT_FALSE(engine::ui::EventSystem::IsPointerDown(0));
}

TEST_F(ConnectGesturesTest, DisconnectingStopsTheClicks) {
    engine::ui::ConnectGestures();
    engine::ui::DisconnectGestures();
    fingers->Tap(0, kOnButton);
    runtime().RunFrames(3);
    EXPECT_FALSE(overGui);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ConnectGesturesTest, AProcessResetNeedsAndAllowsANewConnection) {
    engine::ui::ConnectGestures();
    // The reset takes the finger source, the canvas and the connection with it. The first two are
    // rebuilt below, with a new counter for the new button; the connection is left out at first to
    // show that clicks stay away until ConnectGestures is called again.
    NewProcess();
    fingers = std::make_shared<engine::ScriptedFingerSource>();
    Gestures::SetSource(fingers);
    engine::ui::Canvas* canvas = ui_test::MakeCanvas("Canvas");
    int again = 0;
    ui_test::MakeButton("Button", canvas->transform(), {0, 0}, {200, 200}, &again);
    fingers->Tap(0, kOnButton);
    runtime().RunFrames(3);
    EXPECT_EQ(again, 0);

    engine::ui::ConnectGestures();
    fingers->Tap(0, kOnButton);
    runtime().RunFrames(3);
    EXPECT_EQ(again, 1);
}

}  // namespace
