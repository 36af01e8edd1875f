// The headless runtime: frames of a fixed delta, a clock that moves only with them, the ways of
// running many frames, the settings it reports to the engine, and the pages it was asked to open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/headless/HeadlessRuntime.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "support/WorldTest.h"

namespace {

using engine::Application;
using engine::HeadlessSettings;
using engine::Time;

// What every OnUpdate saw of the clock.
struct Seen {
    double realtime;
    float delta;
    float unscaledDelta;
};
std::vector<Seen>* seen = nullptr;

class ClockReader : public engine::Component {
public:
    void OnUpdate() override {
        seen->push_back({Time::realtimeSinceStartup(), Time::deltaTime(), Time::unscaledDeltaTime()});
    }
};

class HeadlessRuntimeTest : public testing_support::WorldTest {
protected:
    void SetUp() override { seen = &_seen; }
    void TearDown() override { seen = nullptr; }
    // A delta a double holds exactly, so frame counts below are exact.
    void QuarterSecondFrames() { Restart({.fixedDelta = 0.25f}); }
    void AddClockReader() { engine::SceneObject::Create("Clock Reader")->AddComponent<ClockReader>(); }
    const std::vector<Seen>& updates() const { return _seen; }

private:
    std::vector<Seen> _seen;
};

TEST_F(HeadlessRuntimeTest, EachStepIsOneFrameOfTheFixedDeltaAndTheClockMovesOnlyWithFrames) {
    QuarterSecondFrames();
    AddClockReader();
    EXPECT_EQ(runtime().Now(), 0);
    EXPECT_EQ(runtime().Now(), 0);  // no frame, no time: the wall clock plays no part
    EXPECT_EQ(Time::frameCount(), 0);

    runtime().Step();
    runtime().Step();
    EXPECT_EQ(runtime().Now(), 0.5);
    EXPECT_EQ(Time::frameCount(), 2);
    ASSERT_EQ(updates().size(), 2u);
    EXPECT_EQ(updates()[0].realtime, 0.25);
    EXPECT_EQ(updates()[1].realtime, 0.5);
    EXPECT_EQ(updates()[1].unscaledDelta, 0.25f);

    runtime().SetFixedDelta(0.125f);
    EXPECT_EQ(runtime().fixedDelta(), 0.125f);
    runtime().Step();
    EXPECT_EQ(runtime().Now(), 0.625);
    EXPECT_EQ(updates().back().unscaledDelta, 0.125f);
}

TEST_F(HeadlessRuntimeTest, TimeScaleSlowsGameTimeButNotTheClock) {
    QuarterSecondFrames();
    AddClockReader();
    Time::SetTimeScale(0.5f);
    runtime().RunFrames(4);
    EXPECT_EQ(runtime().Now(), 1.0);
    EXPECT_EQ(Time::realtimeSinceStartup(), 1.0);
    EXPECT_EQ(Time::unscaledTime(), 1.0);
    EXPECT_EQ(Time::time(), 0.5);
    EXPECT_EQ(updates().back().delta, 0.125f);
    EXPECT_EQ(updates().back().unscaledDelta, 0.25f);
}

TEST_F(HeadlessRuntimeTest, RunFramesStepsExactlyThatManyFrames) {
    QuarterSecondFrames();
    for (const int frames : {0, -3, 1, 7}) {
        const int64_t before = Time::frameCount();
        const double then = runtime().Now();
        runtime().RunFrames(frames);
        const int stepped = frames > 0 ? frames : 0;
        EXPECT_EQ(Time::frameCount() - before, stepped) << frames << " frames";
        EXPECT_EQ(runtime().Now() - then, 0.25 * stepped) << frames << " frames";
    }
}

TEST_F(HeadlessRuntimeTest, RunForStepsUntilAtLeastThatMuchTimeHasPassed) {
    struct Case {
        float delta;
        double seconds;
        int frames;
    };
    const Case cases[] = {
        {0.25f, 0, 0},  // no time asked, no frame
        {0.25f, -1, 0},
        {0.25f, 0.25, 1},  // exactly one frame
        {0.25f, 0.26, 2},  // a part of a frame is a whole frame
        {0.25f, 1.0, 4},
        {0.25f, 0.9, 4},
        // The default frame, which no binary fraction holds exactly.
        {1.0f / 60.0f, 1.0, 60},
        {1.0f / 60.0f, 0.5, 30},
    };
    for (const Case& c : cases) {
        Restart({.fixedDelta = c.delta});
        const int64_t before = Time::frameCount();
        runtime().RunFor(c.seconds);
        EXPECT_EQ(Time::frameCount() - before, c.frames) << c.seconds << " s of " << c.delta << " s frames";
        // It runs on from where the clock stands, not from zero.
        runtime().RunFor(c.seconds);
        EXPECT_EQ(Time::frameCount() - before, 2 * c.frames) << c.seconds << " s twice";
    }
}

TEST_F(HeadlessRuntimeTest, RunUntilChecksBeforeEachFrameAndGivesUpAtTheTimeout) {
    QuarterSecondFrames();
    struct Case {
        int trueFromFrame;  // the condition holds once this many frames have run; -1 never
        double timeout;
        bool met;
        int frames;
    };
    const Case cases[] = {
        {0, 1.0, true, 0},                       // already true: no frame at all
        {3, 1.0, true, 3},   {4, 1.0, true, 4},  // true on the frame that reaches the timeout still counts
        {5, 1.0, false, 4},                      // the timeout passed first
        {-1, 0.6, false, 3},                     // a part of a frame of timeout is still stepped
        {-1, 0, false, 0},
    };
    for (const Case& c : cases) {
        const int64_t start = Time::frameCount();
        int checks = 0;
        const bool met = runtime().RunUntil(
            [&] {
                ++checks;
                return c.trueFromFrame >= 0 && Time::frameCount() - start >= c.trueFromFrame;
            },
            c.timeout);
        EXPECT_EQ(met, c.met) << "true from frame " << c.trueFromFrame << ", timeout " << c.timeout;
        EXPECT_EQ(Time::frameCount() - start, c.frames) << "true from frame " << c.trueFromFrame;
        EXPECT_EQ(checks, c.frames + 1) << "true from frame " << c.trueFromFrame;
    }
}

// Made with the settings, or told them later: the engine reads the same device either way.
TEST_F(HeadlessRuntimeTest, ReportsItsSettingsToTheEngine) {
    const std::string folder = dataFolder().string();
    const HeadlessSettings settings{
        .screenWidth = 720, .screenHeight = 1280, .screenDpi = 320, .processorCount = 2, .productName = "Test House"};
    for (const bool made : {true, false}) {
        if (made)
            NewProcess(settings);
        else
            Restart(settings);
        SCOPED_TRACE(made ? "made with the settings" : "reconfigured");
        EXPECT_FALSE(runtime().HasWindow());
        EXPECT_EQ(runtime().ProcessorCount(), 2);
        EXPECT_EQ(runtime().DataFolder(), folder);
        EXPECT_EQ(Application::productName(), "Test House");
        EXPECT_EQ(Application::persistentDataPath(), folder);
        EXPECT_EQ(Application::screenWidth(), 720);
        EXPECT_EQ(Application::screenHeight(), 1280);
        EXPECT_EQ(Application::screenDpi(), 320);
        EXPECT_EQ(Application::processorCount(), 2);
        // No notch or rounded corners: the safe area is the whole screen.
        EXPECT_TRUE((Application::safeArea() == engine::Rect{0, 0, 720, 1280}));
        NewProcess();  // back to the defaults before the other way
        EXPECT_EQ(Application::screenWidth(), 1080);
    }
}

TEST_F(HeadlessRuntimeTest, RecordsThePagesItIsAskedToOpenInOrder) {
    EXPECT_TRUE(runtime().openedUrls().empty());
    EXPECT_TRUE(Application::OpenURL("https://example.org/privacy"));
    EXPECT_TRUE(runtime().OpenURL("https://example.org/terms"));
    EXPECT_EQ(runtime().openedUrls(),
              (std::vector<std::string>{"https://example.org/privacy", "https://example.org/terms"}));

    // A runtime made afresh records only its own requests.
    NewProcess();
    EXPECT_TRUE(runtime().openedUrls().empty());
    EXPECT_TRUE(Application::OpenURL("https://example.org/again"));
    EXPECT_EQ(runtime().openedUrls(), std::vector<std::string>{"https://example.org/again"});
}

// Every runtime is a world of its own: it starts at frame zero whatever ran before, and once it is
// gone its pages are no longer recorded but refused with a warning.
TEST(HeadlessRuntime, IsAWorldOfItsOwnFromFirstFrameToLast) {
    for (int run = 0; run < 2; ++run) {
        engine::HeadlessRuntime runtime({.fixedDelta = 0.25f});
        EXPECT_EQ(runtime.Now(), 0) << "run " << run;
        EXPECT_EQ(Time::frameCount(), 0) << "run " << run;
        runtime.RunFrames(3);
        EXPECT_EQ(Time::frameCount(), 3) << "run " << run;
        EXPECT_TRUE(Application::OpenURL("https://example.org/during"));
        EXPECT_EQ(runtime.openedUrls(), std::vector<std::string>{"https://example.org/during"});
    }
    engine::LogCapture log;
    EXPECT_FALSE(Application::OpenURL("https://example.org/after"));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "No backend can open https://example.org/after"));
}

}  // namespace
