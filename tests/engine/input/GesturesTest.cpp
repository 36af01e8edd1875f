// Finger reports from scripted touches: their order within a frame, deltas, tap rules, the
// over-UI flag.
#include "engine/input/Gestures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/input/FingerSource.h"
#include "engine/input/ScriptedFingerSource.h"
#include "support/WorldTest.h"

namespace {

using engine::Finger;
using engine::Gestures;
using ::testing::ElementsAre;

// Holds a copy of the finger as it was when the report came, since its state moves on with later
// frames.
struct Report {
    std::string kind;
    int64_t frame;
    Finger finger;
};

// Plays scripted touches through Gestures and records each report with its kind and frame. A test
// queues a script, runs enough frames to play it, and then compares the log.
class GesturesTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        fingers = std::make_shared<engine::ScriptedFingerSource>();
        Gestures::SetSource(fingers);
        Listen(Gestures::OnFingerTap(), "tap");
        Listen(Gestures::OnFingerDown(), "down");
        Listen(Gestures::OnFingerUpdate(), "update");
        Listen(Gestures::OnFingerUp(), "up");
    }

    // The kind is captured by value because the listener outlives this call. The frame is read
    // when the report arrives, not when the listener is added.
    void Listen(engine::FingerReport& report, const std::string& kind) {
        report.Add([this, kind](const Finger& f) { reports.push_back({kind, engine::Time::frameCount(), f}); });
    }

    // "kind:finger@frame" for every report, in the order they arrived.
    std::vector<std::string> Log() const {
        std::vector<std::string> out;
        for (const auto& r : reports)
            out.push_back(r.kind + ":" + std::to_string(r.finger.index) + "@" + std::to_string(r.frame));
        return out;
    }

    // The pointers lead into reports, so they hold only until that vector grows or is cleared. Run
    // the frames first, then ask.
    std::vector<const Report*> Of(const std::string& kind) const {
        std::vector<const Report*> out;
        for (const auto& r : reports)
            if (r.kind == kind) out.push_back(&r);
        return out;
    }

    std::shared_ptr<engine::ScriptedFingerSource> fingers;
    std::vector<Report> reports;
};

// The third argument is the number of frames between press and release: down in frame 1, up in
// frame 2. Frame 3 shows that nothing follows. The tap report already carries the up flag,
// although the up report itself comes last.
TEST_F(GesturesTest, TapReportsDownAndUpdateThenTapUpdateUp) {
    fingers->Tap(0, {100, 200}, 1);
    runtime().RunFrames(3);
    EXPECT_THAT(Log(), ElementsAre("down:0@1", "update:0@1", "tap:0@2", "update:0@2", "up:0@2"));
    const Finger& tap = Of("tap")[0]->finger;
    EXPECT_TRUE(tap.tap);
    EXPECT_TRUE(tap.up);
    EXPECT_EQ(tap.tapCount, 1);
    EXPECT_EQ(tap.screenPosition, glm::vec2(100, 200));
    EXPECT_FALSE(tap.isOverGui);
}

TEST_F(GesturesTest, PressAndReleaseInOneFrameSendsAllFourReports) {
    fingers->Tap(3, {10, 20}, 0);
    runtime().RunFrames(2);
    // Reports go out kind by kind with taps first, so a touch that begins and ends within one
    // frame reports its tap even before its down.
    EXPECT_THAT(Log(), ElementsAre("tap:3@1", "down:3@1", "update:3@1", "up:3@1"));
    const Finger& f = Of("up")[0]->finger;
    EXPECT_TRUE(f.down && f.up && f.tap);
}

// The way of (300, 60) is split over three moves of (100, 20) in frames 2 to 4. The release has a
// frame of its own at the end point, so its delta is zero.
TEST_F(GesturesTest, DragUpdatesEveryFrameWithItsMovementAndIsNoTap) {
    fingers->Drag(0, {100, 100}, {400, 160}, 3);
    runtime().RunFrames(6);
    EXPECT_THAT(
        Log(), ElementsAre("down:0@1", "update:0@1", "update:0@2", "update:0@3", "update:0@4", "update:0@5", "up:0@5"));
    auto updates = Of("update");
    ASSERT_EQ(updates.size(), 5u);
    EXPECT_EQ(updates[0]->finger.screenDelta, glm::vec2(0, 0));
    // Update 0 belongs to the press, so index i stands for frame i + 1.
    for (int i = 1; i <= 3; ++i) {
        const Finger& f = updates[static_cast<size_t>(i)]->finger;
        EXPECT_EQ(f.screenDelta, glm::vec2(100, 20)) << "frame " << i + 1;
        EXPECT_EQ(f.lastScreenPosition, f.screenPosition - glm::vec2(100, 20));
        EXPECT_EQ(f.startScreenPosition, glm::vec2(100, 100));
    }
    const Finger& last = Of("up")[0]->finger;
    EXPECT_EQ(last.screenPosition, glm::vec2(400, 160));
    EXPECT_EQ(last.screenDelta, glm::vec2(0, 0));
    EXPECT_FALSE(last.tap);
    EXPECT_TRUE(Of("tap").empty());
}

// Pressed in frame 1 and released in frame 11, ten frames of 0.125 s later, which gives the age of
// 1.25 s. That is too long for a tap, even without movement. Frame 12 runs so that the lifted
// finger can leave the list.
TEST_F(GesturesTest, ReleaseAfterHoldingStillReportsUpdateThenUpWithoutTap) {
    runtime().SetFixedDelta(0.125f);
    fingers->Press(1, {50, 50});
    fingers->Wait(10);
    fingers->Release(1);
    runtime().RunFrames(12);
    auto tail = Log();
    ASSERT_GE(tail.size(), 2u);
    EXPECT_THAT(std::vector<std::string>(tail.end() - 2, tail.end()), ElementsAre("update:1@11", "up:1@11"));
    EXPECT_TRUE(Of("tap").empty());
    EXPECT_FLOAT_EQ(Of("up")[0]->finger.age, 1.25f);
    EXPECT_TRUE(Gestures::fingers().empty()) << "a lifted finger is gone the frame after";
}

TEST_F(GesturesTest, TouchBeginningOverTheUserInterfaceCarriesTheFlagThroughout) {
    // Stands in for the user interface: everything below y = 100 belongs to it.
    Gestures::SetOverUITest([](glm::vec2 p) { return p.y < 100; });
    fingers->Drag(0, {50, 50}, {50, 500}, 2);  // starts on the UI, ends far above it
    // Scripted actions follow one another, so this tap starts in frame 5, after the drag has ended
    // in frame 4. It begins clear of the interface and must not inherit the flag of the first
    // finger.
    fingers->Tap(1, {50, 600}, 0);
    runtime().RunFrames(6);
    EXPECT_THAT(Log(), ElementsAre("down:0@1", "update:0@1", "update:0@2", "update:0@3", "update:0@4", "up:0@4",
                                   "tap:1@5", "down:1@5", "update:1@5", "up:1@5"));
    for (const auto& r : reports) EXPECT_EQ(r.finger.isOverGui, r.finger.index == 0) << r.kind << " " << r.frame;
}

// The answer is kept for the life of the touch. Asking again on the way could change who owns the
// finger in the middle of a drag.
TEST_F(GesturesTest, UiTestIsAskedOnceAtTouchDownWithThePressPoint) {
    std::vector<glm::vec2> asked;
    Gestures::SetOverUITest([&asked](glm::vec2 p) {
        asked.push_back(p);
        return false;
    });
    fingers->Drag(0, {10, 10}, {90, 10}, 4);
    runtime().RunFrames(7);
    EXPECT_THAT(asked, ElementsAre(glm::vec2(10, 10)));
}

// A movement in pixels and what it should come to after scaling for the two densities.
struct ScaleCase {
    float screenDpi;
    float referenceDpi;
    float pixels;
    float scaled;
};

// The factor is reference density over screen density: 200 / 400 halves 10 pixels to 5, and 200 /
// 100 doubles them to 20. A density of 0 cannot be divided by and gives a factor of 1.
TEST_F(GesturesTest, ScaledDeltaFollowsScreenDensity) {
    const ScaleCase cases[] = {
        {0, 200, 10, 10},   // no density reported: pixels as they are
        {400, 200, 10, 5},  // a denser screen: the same pixels are a shorter way
        {100, 200, 10, 20},
        {320, 160, 8, 4},
    };
    for (const ScaleCase& c : cases) {
        reports.clear();
        engine::Application::Facts().screenDpi = c.screenDpi;
        Gestures::settings().referenceDpi = c.referenceDpi;
        // The y movement is negative, so the check also shows that scaling keeps the sign.
        fingers->Drag(0, {0, 0}, {c.pixels, -c.pixels}, 1);
        runtime().RunFrames(3);
        auto updates = Of("update");
        // Press, one move and release take a frame each, so update 1 is the one that carries the
        // movement.
        ASSERT_EQ(updates.size(), 3u);
        EXPECT_EQ(updates[1]->finger.screenDelta, glm::vec2(c.pixels, -c.pixels));
        EXPECT_FLOAT_EQ(updates[1]->finger.scaledDelta.x, c.scaled) << "dpi " << c.screenDpi;
        EXPECT_FLOAT_EQ(updates[1]->finger.scaledDelta.y, -c.scaled) << "dpi " << c.screenDpi;
        EXPECT_FLOAT_EQ(Gestures::ScalingFactor(), c.scaled / c.pixels);
    }
}

// A scripted press and whether it should count as a tap.
struct TapCase {
    const char* what;
    float screenDpi;
    int holdFrames;               // frames of 0.125 s between press and release
    std::vector<glm::vec2> path;  // positions after the press, one a frame
    bool tap;
};

TEST_F(GesturesTest, TapNeedsAShortPressThatStaysNearItsStart) {
    runtime().SetFixedDelta(0.125f);  // exact in binary, so the duration limit is hit exactly
    Gestures::settings().tapMaxDuration = 0.25f;
    Gestures::settings().tapMaxMovement = 25;
    // Both limits are inclusive: 0.25 s and 25 units pass, one frame or one pixel more does not.
    // Movement is judged by the furthest point reached, so going 60 away and coming back fails. It
    // is measured after density scaling, so 40 pixels at 400 dpi count as 20.
    const TapCase cases[] = {
        {"held exactly the limit", 0, 2, {}, true},
        {"held past the limit", 0, 3, {}, false},
        {"moved exactly the limit", 0, 1, {{125, 100}}, true},
        {"moved past the limit", 0, 1, {{126, 100}}, false},
        {"moved away and back", 0, 2, {{160, 100}, {100, 100}}, false},
        {"40 px on a 400 dpi screen is 20 scaled", 400, 1, {{100, 140}}, true},
        {"60 px on a 400 dpi screen is 30 scaled", 400, 1, {{100, 160}}, false},
    };
    for (const TapCase& c : cases) {
        reports.clear();
        engine::Application::Facts().screenDpi = c.screenDpi;
        fingers->Press(0, {100, 100});
        for (int i = 0; i < c.holdFrames; ++i) {
            // The wait comes before the move, so the first path point falls in the frame after the
            // press and not in the same one.
            fingers->Wait();
            if (static_cast<size_t>(i) < c.path.size()) fingers->MoveTo(0, c.path[static_cast<size_t>(i)]);
        }
        fingers->Release(0);
        // Ends the frame of the release, so the next case's press cannot fall into it.
        fingers->Wait();
        // The press takes one frame, the release comes holdFrames later, and one more frame covers
        // the final wait.
        runtime().RunFrames(c.holdFrames + 2);
        ASSERT_EQ(Of("up").size(), 1u) << c.what;
        EXPECT_EQ(Of("tap").size(), c.tap ? 1u : 0u) << c.what;
        EXPECT_EQ(Of("up")[0]->finger.tap, c.tap) << c.what;
    }
}

// Reports are grouped by kind across all fingers, not by finger: in frame 2 the tap of finger 0
// comes before the down of finger 1, and the up comes after both updates.
TEST_F(GesturesTest, AllTapsOfAFrameComeBeforeDownsBeforeUpdatesBeforeUps) {
    fingers->Press(0, {10, 10});
    fingers->Wait();
    fingers->Release(0);            // finger 0 ends with a tap in frame 2 ...
    fingers->Press(1, {500, 500});  // ... as finger 1 touches down
    runtime().RunFrames(2);
    EXPECT_THAT(Log(),
                ElementsAre("down:0@1", "update:0@1", "tap:0@2", "down:1@2", "update:0@2", "update:1@2", "up:0@2"));
    // A finger stays in the list during the frame in which it lifts, so both are present here.
    ASSERT_EQ(Gestures::fingers().size(), 2u);
    EXPECT_EQ(Gestures::fingers()[0].index, 0) << "touch-down order; the first is the primary pointer";
}

// The second tap comes soon after the first and 5 pixels away, so the count rises to 2. The third
// is as near but comes too late, and the count starts at 1 again.
TEST_F(GesturesTest, QuickSecondTapCountsAsDoubleTapAndASlowOneStartsAgain) {
    fingers->Tap(0, {100, 100});
    fingers->Tap(0, {105, 100});
    fingers->Wait(30);  // half a second: past the interval
    fingers->Tap(0, {100, 100});
    runtime().RunFrames(40);
    auto taps = Of("tap");
    ASSERT_EQ(taps.size(), 3u);
    EXPECT_EQ(taps[0]->finger.tapCount, 1);
    EXPECT_EQ(taps[1]->finger.tapCount, 2);
    EXPECT_EQ(taps[2]->finger.tapCount, 1);
}

TEST_F(GesturesTest, TapsAndAgesRunOnRealTimeWhileTheGameIsPaused) {
    engine::Time::SetTimeScale(0);
    fingers->Tap(0, {100, 100}, 3);
    runtime().RunFrames(5);
    ASSERT_EQ(Of("tap").size(), 1u);
    // Three frames lie between press and release. With the time scale at 0, an age in game time
    // would have stayed at 0.
    EXPECT_FLOAT_EQ(Of("tap")[0]->finger.age, 3 * runtime().fixedDelta());
}

// A source that reports whatever the test last put in `touches`, every frame.
class ListSource : public engine::FingerSource {
public:
    // Replaces the list it is given with a copy, so the same touches are reported in each frame
    // until the test changes them.
    void Poll(std::vector<engine::RawTouch>& out) override { out = touches; }
    std::vector<engine::RawTouch> touches;
};

// A touch that vanishes without a lift still gets a closing update and up, so listeners are not
// left with a finger that is down forever. It is no tap, however short it was.
TEST_F(GesturesTest, FingerTheSourceStopsReportingIsLiftedWhereLastSeenWithoutTap) {
    auto source = std::make_shared<ListSource>();
    // Replaces the scripted source; the listeners added in SetUp stay in place.
    Gestures::SetSource(source);
    // Each entry holds an id, a position and whether the finger is touching.
    source->touches = {{7, {30, 40}, true}};
    runtime().RunFrames(2);
    source->touches.clear();
    runtime().RunFrames(1);
    EXPECT_THAT(Log(), ElementsAre("down:7@1", "update:7@1", "update:7@2", "update:7@3", "up:7@3"));
    EXPECT_EQ(Of("up")[0]->finger.screenPosition, glm::vec2(30, 40));
}

TEST_F(GesturesTest, LiftOfAFingerNeverSeenDownReportsNothing) {
    auto source = std::make_shared<ListSource>();
    Gestures::SetSource(source);
    // Not touching, under an id that was never reported as down.
    source->touches = {{2, {1, 1}, false}};
    runtime().RunFrames(2);
    EXPECT_TRUE(reports.empty());
}

// In frame 2 two touches share id 0, the old one ending and the new one beginning. That explains
// the two updates in that frame, while the tap and the up belong to the old touch alone.
TEST_F(GesturesTest, SameIdPressedAgainInTheFrameItWasLiftedIsANewTouch) {
    auto source = std::make_shared<ListSource>();
    Gestures::SetSource(source);
    source->touches = {{0, {10, 10}, true}};
    runtime().RunFrames(1);
    source->touches = {{0, {10, 10}, false}, {0, {300, 300}, true}};
    runtime().RunFrames(1);
    source->touches = {{0, {300, 300}, true}};
    runtime().RunFrames(1);
    EXPECT_THAT(Log(), ElementsAre("down:0@1", "update:0@1", "tap:0@2", "down:0@2", "update:0@2", "update:0@2",
                                   "up:0@2", "update:0@3"));
    EXPECT_EQ(Of("down")[1]->finger.startScreenPosition, glm::vec2(300, 300));
    // The age counts from the second press in frame 2, so by frame 3 it is a single frame. Reusing
    // the old touch's record would give two.
    EXPECT_EQ(Of("update").back()->finger.age, runtime().fixedDelta());
}

// Notes the finger indices it hears, so tests can tell which instance was called.
class Listener {
public:
    void OnDown(const Finger& f) { downs.push_back(f.index); }
    std::vector<int> downs;
};

// A member listener is identified by object and method together. Adding the pair for a twice calls
// it once, and a single Remove silences it. The listener on b uses the same method but another
// object, so it hears both taps.
TEST_F(GesturesTest, MemberListenerIsRemovedByTheSamePair) {
    Listener a, b;
    Gestures::OnFingerDown().Add(&a, &Listener::OnDown);
    Gestures::OnFingerDown().Add(&a, &Listener::OnDown);  // the same pair twice is one listener
    Gestures::OnFingerDown().Add(&b, &Listener::OnDown);
    fingers->Tap(0, {1, 1});
    runtime().RunFrames(2);
    Gestures::OnFingerDown().Remove(&a, &Listener::OnDown);
    fingers->Tap(1, {1, 1});
    runtime().RunFrames(2);
    EXPECT_THAT(a.downs, ElementsAre(0));
    EXPECT_THAT(b.downs, ElementsAre(0, 1));
}

TEST_F(GesturesTest, ListenersMayRemoveThemselvesAndAddOthersDuringAReport) {
    std::vector<std::string> heard;
    int self = 0;
    // Captured by reference, because the id is known only after Add has returned and the listener
    // needs it later, when it runs.
    self = Gestures::OnFingerTap().Add([&](const Finger&) {
        heard.push_back("once");
        Gestures::OnFingerTap().Remove(self);
        Gestures::OnFingerTap().Add([&](const Finger&) { heard.push_back("added"); });
    });
    Gestures::OnFingerTap().Add([&](const Finger&) { heard.push_back("steady"); });
    fingers->Tap(0, {1, 1}, 0);
    fingers->Tap(0, {1, 1}, 0);
    runtime().RunFrames(2);
    // In the first tap, "once" removes itself without causing "steady" to be skipped, and the
    // listener added during that report is not called yet. In the second tap "steady" comes first
    // and "added" follows.
    EXPECT_THAT(heard, ElementsAre("once", "steady", "steady", "added"));
}

TEST_F(GesturesTest, WithoutASourceNoFingerIsEverDown) {
    // Null is a valid source: frames go on running, and no finger or report comes of them.
    Gestures::SetSource(nullptr);
    runtime().RunFrames(3);
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(Gestures::fingers().empty());
}

}  // namespace
