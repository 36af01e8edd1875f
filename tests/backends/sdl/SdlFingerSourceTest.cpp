// Mouse and touch as raw touches: pixel positions from the bottom-left, one report per finger per
// frame, ids, emulated events ignored, and fingers lost with the focus.
#include <gtest/gtest.h>

#include <SDL.h>

#include "backends/sdl/SdlFingerSource.h"
#include "engine/input/Gestures.h"
#include "support/WorldTest.h"

using namespace engine;

namespace {

// Each call starts from an empty list, so a test sees just what this poll reports.
std::vector<RawTouch> Poll(SdlFingerSource& source) {
    std::vector<RawTouch> out;
    source.Poll(out);
    return out;
}

// Positions are compared exactly, so the expected numbers must be just what the float arithmetic
// gives.
bool Same(const RawTouch& a, const RawTouch& b) { return a.id == b.id && a.position == b.position && a.down == b.down; }

TEST(SdlFingerSource, MouseIsFingerZeroInDrawablePixelsFromTheBottom) {
    SdlFingerSource source;
    source.SetScreen(540, 960, 1080, 1920);  // a high-density window: two pixels a point
    source.MouseMotion(10, 10);              // no button: nothing
    source.MouseButton(true, 0, 0);
    source.MouseMotion(100, 200);
    source.MouseButton(false, 100, 200);
    const auto touches = Poll(source);
    // One poll hands back the press, the move and the lift in order, so a click that starts and
    // ends between two frames is not lost.
    ASSERT_EQ(touches.size(), 3u);
    // The mouse counts from the middle of its point: (0 + 0.5) × 2 = 1 from the left and 1920 - 1
    // = 1919 from the bottom. Likewise (100, 200) becomes 201 and 1920 - 401 = 1519.
    EXPECT_TRUE(Same(touches[0], {0, {1, 1919}, true}));
    EXPECT_TRUE(Same(touches[1], {0, {201, 1519}, true}));
    EXPECT_TRUE(Same(touches[2], {0, {201, 1519}, false}));
    EXPECT_TRUE(Poll(source).empty());
}

TEST(SdlFingerSource, AHeldFingerAppearsInEveryFrame) {
    SdlFingerSource source;
    source.SetScreen(100, 100, 100, 100);
    // Touch positions are shares of the screen with y from the top, and have no half-pixel shift:
    // x = 0.25 × 100 = 25 and y = (1 - 0.75) × 100 = 25.
    source.Touch(77, true, 0.25f, 0.75f);
    // This poll takes the press itself; the frames in the loop have no new event and still report
    // the finger.
    ASSERT_EQ(Poll(source).size(), 1u);
    for (int frame = 0; frame < 3; ++frame) {
        const auto touches = Poll(source);
        ASSERT_EQ(touches.size(), 1u);
        // The SDL id 77 is replaced by 1, since 0 belongs to the mouse.
        EXPECT_TRUE(Same(touches[0], {1, {25, 25}, true}));
    }
    source.Touch(77, false, 0.5f, 0.5f);
    const auto lifted = Poll(source);
    ASSERT_EQ(lifted.size(), 1u);
    EXPECT_TRUE(Same(lifted[0], {1, {50, 50}, false}));
}

TEST(SdlFingerSource, TouchesTakeTheLowestFreeIdFromOne) {
    SdlFingerSource source;
    source.SetScreen(100, 100, 100, 100);
    source.Touch(500, true, 0, 0);
    source.Touch(600, true, 0, 0);
    source.Touch(700, true, 0, 0);
    // The lift frees id 2 at once, so the next press can take it within the same frame.
    source.Touch(600, false, 0, 0);
    source.Touch(800, true, 0.5f, 0.5f);  // reuses 2
    source.Touch(500, true, 0.9f, 0.9f);  // already down: ignored
    const auto touches = Poll(source);
    // Three presses, one lift and one more press; the repeated press of 500 adds nothing.
    ASSERT_EQ(touches.size(), 5u);
    EXPECT_EQ(touches[0].id, 1);
    EXPECT_EQ(touches[1].id, 2);
    EXPECT_EQ(touches[2].id, 3);
    EXPECT_TRUE(Same(touches[3], {2, {0, 100}, false}));
    EXPECT_TRUE(Same(touches[4], {2, {50, 50}, true}));
}

TEST(SdlFingerSource, SdlEventsMapAndEmulatedOnesAreIgnored) {
    SdlFingerSource source;
    source.SetScreen(100, 100, 100, 100);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.which = SDL_TOUCH_MOUSEID;  // a mouse press made from a touch
    e.button.button = SDL_BUTTON_LEFT;
    // An emulated event counts as handled although it gives no touch.
    EXPECT_TRUE(source.HandleEvent(e));
    e.button.which = 0;
    e.button.button = SDL_BUTTON_RIGHT;  // only the left button touches
    source.HandleEvent(e);
    EXPECT_TRUE(Poll(source).empty());
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 9;
    e.button.y = 19;
    source.HandleEvent(e);
    // SDL_Event is a union, so it is cleared before it is used as another kind; otherwise bytes of
    // the mouse event could be read as fields of the touch.
    e = {};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 3;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.1f;
    source.HandleEvent(e);
    e = {};
    e.type = SDL_KEYDOWN;
    EXPECT_FALSE(source.HandleEvent(e));
    const auto touches = Poll(source);
    ASSERT_EQ(touches.size(), 2u);
    // 9 + 0.5 from the left, and 100 - 19.5 = 80.5 from the bottom.
    EXPECT_TRUE(Same(touches[0], {0, {9.5f, 80.5f}, true}));
    EXPECT_TRUE(Same(touches[1], {1, {50, 90}, true}));
}

TEST(SdlFingerSource, LosingTheFocusLosesEveryFinger) {
    SdlFingerSource source;
    source.SetScreen(100, 100, 100, 100);
    source.MouseButton(true, 5, 5);
    source.Touch(1, true, 0.5f, 0.5f);
    // Takes the two presses out first, so that the next poll shows just what losing the focus
    // does.
    Poll(source);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_TRUE(source.HandleEvent(e));
    EXPECT_TRUE(Poll(source).empty());  // gone without a lift: lost, never a tap
    source.MouseButton(false, 5, 5);    // the late release of a lost press says nothing
    source.Touch(1, false, 0.5f, 0.5f);
    EXPECT_TRUE(Poll(source).empty());
    EXPECT_EQ(source.heldCount(), 0u);
}

// Gestures advance with the steps of the runtime, so this test needs a world, unlike those that
// poll the source directly.
class SdlFingerGestures : public testing_support::WorldTest {};

TEST_F(SdlFingerGestures, AQuickClickIsATap) {
    // Shared, so that the test can go on feeding the source after handing it to Gestures.
    auto source = std::make_shared<SdlFingerSource>();
    source->SetScreen(1080, 1920, 1080, 1920);
    Gestures::SetSource(source);
    std::vector<glm::vec2> taps;
    // The handler writes to a local by reference, so the list has to outlive the steps below.
    Gestures::OnFingerTap().Add([&taps](const Finger& f) { taps.push_back(f.screenPosition); });
    source->MouseButton(true, 100, 100);
    // Press and lift fall in separate frames, so the finger is seen held before it is seen gone.
    runtime().Step();
    source->MouseButton(false, 101, 100);
    runtime().Step();
    ASSERT_EQ(taps.size(), 1u);
    // The tap carries the place of the lift, not of the press: 101 + 0.5 and 1920 - 100.5.
    EXPECT_EQ(taps[0], glm::vec2(101.5f, 1819.5f));
}

}  // namespace
