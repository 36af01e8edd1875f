// Touches recorded frame by frame and played back into another world: the same reports in the same
// frames, and a replay that falls out of step stops instead of touching the wrong frames.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Time.h"
#include "engine/input/Gestures.h"
#include "engine/input/RecordingFingerSource.h"
#include "engine/input/ReplayFingerSource.h"
#include "engine/input/ScriptedFingerSource.h"
#include "support/WorldTest.h"

namespace {

using engine::Finger;
using engine::Gestures;

// The fixture turns each finger report into a line of text, so two runs compare as two lists of
// strings. Every line carries the frame number, so a report in the wrong frame fails the
// comparison just as a missing one does.
class RecordReplayTest : public testing_support::WorldTest {
protected:
    // "kind finger@frame x,y age" for every report from now on; age shows the deltas were the same.
    void Listen() {
        auto add = [this](engine::FingerReport& report, std::string kind) {
            report.Add([this, kind](const Finger& f) {
                // A plain {} prints a float in its shortest round-trip form, so positions that
                // differ in the last bit give different text. The age is cut to six decimals.
                log.push_back(fmt::format("{} {}@{} {},{} {:.6f}", kind, f.index, engine::Time::frameCount(),
                                          f.screenPosition.x, f.screenPosition.y, f.age));
            });
        };
        add(Gestures::OnFingerTap(), "tap");
        add(Gestures::OnFingerDown(), "down");
        add(Gestures::OnFingerUpdate(), "update");
        add(Gestures::OnFingerUp(), "up");
    }

    std::vector<std::string> log;
};

TEST_F(RecordReplayTest, AReplayGivesTheSameReportsInTheSameFramesWithTheSameDeltas) {
    auto scripted = std::make_shared<engine::ScriptedFingerSource>();
    auto recorder = std::make_shared<engine::RecordingFingerSource>(scripted);
    Gestures::SetSource(recorder);
    Listen();
    scripted->Wait(2);
    scripted->Tap(0, {100.25f, 200.5f});
    scripted->Drag(1, {300, 400}, {333.3f, 420.7f}, 4);
    const float deltas[] = {1 / 60.f, 1 / 30.f, 0.0123f, 1 / 60.f, 0.05f};
    for (int i = 0; i < 12; ++i) {
        // The delta is set before the step that uses it. The five values repeat, so twelve frames
        // have uneven lengths and a replay at a constant rate would show in the ages.
        runtime().SetFixedDelta(deltas[i % 5]);
        runtime().Step();
    }
    const std::vector<engine::RecordedFrame> frames = recorder->frames();
    ASSERT_EQ(frames.size(), 12u);
    EXPECT_EQ(frames.front().frame, 1);
    EXPECT_FLOAT_EQ(frames[1].delta, 1 / 30.f);
    const std::vector<std::string> recorded = log;
    // Two empty logs would compare equal below, so the recording must have reported something.
    ASSERT_FALSE(recorded.empty());

    NewProcess();
    log.clear();
    auto replay = std::make_shared<engine::ReplayFingerSource>(frames);
    Gestures::SetSource(replay);
    // The log must come out equal, so the frame count has to start over and no earlier listener
    // may survive: either would change or double the lines.
    Listen();
    while (!replay->Done()) {
        // The delta belongs to the frame about to be played, so it is read before the step that
        // plays it.
        runtime().SetFixedDelta(replay->NextDelta());
        runtime().Step();
    }
    EXPECT_TRUE(replay->fault().empty()) << replay->fault();
    EXPECT_EQ(replay->played(), frames.size());
    EXPECT_EQ(log, recorded);
}

TEST_F(RecordReplayTest, AReplayOutOfStepStopsAndNamesTheFrames) {
    std::vector<engine::RecordedFrame> frames = {
        {.frame = 1, .delta = 0.02f, .touches = {{.id = 0, .position = {5, 5}}}}, {.frame = 2, .delta = 0.02f}};
    runtime().Step();  // a frame the recording does not have comes first
    auto replay = std::make_shared<engine::ReplayFingerSource>(frames);
    Gestures::SetSource(replay);
    Listen();
    runtime().Step();
    // A fault also ends the replay, so a loop that runs until Done() stops here too, though
    // nothing was played.
    EXPECT_TRUE(replay->Done());
    EXPECT_EQ(replay->fault(), "frame 2 was played where the recording has frame 1");
    runtime().Step();
    EXPECT_TRUE(log.empty()) << "no touch of the recording lands in another frame";
    EXPECT_EQ(replay->played(), 0u);
}

TEST_F(RecordReplayTest, AFramePastTheEndIsAFault) {
    auto replay = std::make_shared<engine::ReplayFingerSource>(std::vector<engine::RecordedFrame>{{.frame = 1}});
    Gestures::SetSource(replay);
    runtime().Step();
    // Playing the last frame ends the replay without a fault; only one more step makes it a fault.
    EXPECT_TRUE(replay->Done());
    EXPECT_TRUE(replay->fault().empty());
    runtime().Step();
    EXPECT_EQ(replay->fault(), "frame 2 came after the last recorded frame");
}

}  // namespace
