// Sequences: the timeline built by append, join, insert, intervals and callbacks, its loops, and
// how it ends.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "tests/engine/tween/TweenFixture.h"

namespace tw = engine::tween;
using ::testing::ElementsAre;
using ::testing::FloatEq;
using ::testing::Pointwise;
using tween_tests::Dial;
using tween_tests::DialTo;

namespace {

// Plays sequences frame by frame with a fixed time step and compares dial values, callbacks and
// lifetimes with a timeline worked out beforehand. Unless a test sets another step, a frame lasts
// 0.25 s, so a linear move from 0 to 1 over 1 s reads 0.25 after frame 1. Callbacks made by Note
// write to one shared log, which therefore shows their order as well as their frames. Tests that
// expect a warning or an error create a LogCapture before the call that logs it.
class SequenceTest : public tween_tests::TweenTest {
protected:
    // Callback that records its name with the frame it ran in.
    tw::TweenControl<tw::Tween>::Callback Note(const std::string& name) {
        // The name is copied into the callback, but the log is reached through this, so the
        // callback must not outlive the fixture. The frame number is read when the callback runs,
        // not when it is made.
        return [this, name] { log.push_back(fmt::format("{}@{}", name, engine::Time::frameCount())); };
    }
    // A linear curve keeps the expected values simple: the share of the distance covered equals
    // the share of the time.
    tw::Tween Linear(Dial& dial, float end, float duration) {
        return DialTo(dial, end, duration).SetEase(tw::Ease::Linear);
    }
    std::vector<std::string> log;
};

TEST_F(SequenceTest, TimelineWithJoinsInsertsAndCallbacksFiringOnceAtTheirTimes) {
    Dial& a = MakeDial("a");
    Dial& b = MakeDial("b");
    Dial& d = MakeDial("d");
    tw::Sequence s = tw::MakeSequence();
    s.Append(Linear(a, 1, 1))                                 // a: 0 – 1
        .Join(Linear(b, 1, 0.5f).OnComplete(Note("b done")))  // b: 0 – 0.5
        .AppendCallback(Note("after a"))                      // 1
        .Append(Linear(a, 3, 1))                              // a again: 1 – 2, from where the first left it
        .Insert(0.5f, Linear(d, 1, 0.5f))                     // d: 0.5 – 1
        .InsertCallback(1.5f, Note("middle"))                 // 1.5
        .AppendInterval(0.5f)                                 // nothing until 2.5
        .AppendCallback(Note("end"))                          // 2.5
        .OnComplete(Note("complete"));
    // Only appended parts make this timeline longer: 1 + 1 + 0.5. The joined and inserted steps
    // fit inside the first second.
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);

    std::vector<float> as, bs, ds;
    // Ten frames make up the 2.5 s; the eleventh shows that nothing moves or fires after the end.
    for (int frame = 1; frame <= 11; ++frame) {
        runtime().Step();
        as.push_back(a.value);
        bs.push_back(b.value);
        ds.push_back(d.value);
        if (frame == 1) {
            EXPECT_EQ(d.writes, 0) << "an inserted step is not touched before its time";
        }
    }
    // The second step of a starts at the 1 left by the first, not at the value a had when the step
    // was built, so it climbs by 0.5 a frame: 1.5, 2, 2.5, 3.
    EXPECT_THAT(as, Pointwise(FloatEq(), std::vector<float>{0.25f, 0.5f, 0.75f, 1, 1.5f, 2, 2.5f, 3, 3, 3, 3}));
    EXPECT_THAT(bs, Pointwise(FloatEq(), std::vector<float>{0.5f, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_THAT(ds, Pointwise(FloatEq(), std::vector<float>{0, 0, 0.5f, 1, 1, 1, 1, 1, 1, 1, 1}));
    // On frame 10 the callback at the end of the timeline comes before OnComplete.
    EXPECT_THAT(log, ElementsAre("b done@2", "after a@4", "middle@6", "end@10", "complete@10"));
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(tw::ActiveTweenCount(), 0) << "its steps end with it";
}

TEST_F(SequenceTest, StepsOfAWindowShowLastTheirSum) {
    Dial& alpha = MakeDial();
    tw::Sequence s = tw::MakeSequence()
                         .Append(Linear(alpha, 0.8f, 0.2f))
                         .Append(Linear(alpha, 1, 0.001f))
                         .Append(Linear(alpha, 1, 0.5f))
                         .Append(Linear(alpha, 1, 0.5f).OnComplete(Note("interactable")));
    // 0.2 + 0.001 + 0.5 + 0.5. The steps from 1 to 1 change nothing visible but still take their
    // time.
    EXPECT_NEAR(s.Duration(), 1.201f, 1e-6f);
    runtime().SetFixedDelta(0.1f);
    // Twelve frames of 0.1 s reach 1.2 s, a thousandth short of the end, so the callback has to
    // wait for frame 13.
    runtime().RunFrames(12);
    EXPECT_TRUE(log.empty()) << "not before 1.201 s";
    runtime().Step();
    EXPECT_THAT(log, ElementsAre("interactable@13"));
}

TEST_F(SequenceTest, RestartLoopPutsEveryStepBackToItsStartValue) {
    Dial& a = MakeDial();
    tw::Sequence s = tw::MakeSequence()
                         .InsertCallback(0, Note("start"))
                         .Append(Linear(a, 1, 0.5f))
                         .Append(Linear(a, 0.5f, 0.5f))
                         .AppendCallback(Note("end"))
                         .SetLoops(2);
    // A pass lasts 1 s, so frame 4 is both the end of the first pass and the start of the second:
    // it shows the start value 0, not the final 0.5. Frame 8 ends the last pass, with nothing to
    // go back for, and 0.5 stays.
    EXPECT_THAT(Record(a.value, 9),
                Pointwise(FloatEq(), std::vector<float>{0.5f, 1, 0.75f, 0, 0.5f, 1, 0.75f, 0.5f, 0.5f}));
    // Frame 4 logs the end of the old pass before the start of the new one.
    EXPECT_THAT(log, ElementsAre("start@1", "end@4", "start@4", "end@8"));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, EndlessRestartLoopKeepsReplayingTheFirstPass) {
    Dial& ring = MakeDial();
    ring.value = 0;
    tw::Sequence s = tw::MakeSequence().AppendInterval(0.25f).Append(Linear(ring, 1, 0.5f)).SetLoops(-1);
    std::vector<float> values = Record(ring.value, 9);
    // A pass is 0.25 + 0.5 s, which is three frames. The third frame reaches the end and wraps at
    // once, so it reads 0 and the full 1 is not seen on any frame.
    EXPECT_THAT(values, Pointwise(FloatEq(), std::vector<float>{0, 0.5f, 0, 0, 0.5f, 0, 0, 0.5f, 0}));
    EXPECT_TRUE(s.IsActive());
    EXPECT_TRUE(std::isinf(s.Duration()));
}

TEST_F(SequenceTest, YoyoLoopPlaysTheTimelineBackwards) {
    Dial& a = MakeDial("a");
    Dial& b = MakeDial("b");
    tw::Sequence s = tw::MakeSequence()
                         .Append(Linear(a, 1, 0.5f))
                         .AppendCallback(Note("middle"))
                         .Append(Linear(b, 1, 0.5f))
                         .SetLoops(2, tw::LoopType::Yoyo)
                         .OnComplete(Note("complete"));
    std::vector<float> as, bs;
    for (int i = 0; i < 8; ++i) {
        runtime().Step();
        as.push_back(a.value);
        bs.push_back(b.value);
    }
    // The second pass runs from 1 s back to 0: b falls first, during frames 5 and 6, and a follows
    // in frames 7 and 8. The sequence therefore ends with both at their start values.
    EXPECT_THAT(as, Pointwise(FloatEq(), std::vector<float>{0.5f, 1, 1, 1, 1, 1, 0.5f, 0}));
    EXPECT_THAT(bs, Pointwise(FloatEq(), std::vector<float>{0, 0, 0.5f, 1, 0.5f, 0, 0, 0}));
    // The callback at 0.5 s is crossed twice, forwards on frame 2 and backwards at 1.5 s on frame
    // 6. OnComplete comes once, after both passes.
    EXPECT_THAT(log, ElementsAre("middle@2", "middle@6", "complete@8"));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, LoopingTweenInsideASequenceFillsItsLoops) {
    // A bubble's wobble: grow, a first half swing inserted during the growth, five back-and-forth
    // swings appended, drift and fade joined to the swings.
    Dial& scale = MakeDial("scale");
    Dial& angle = MakeDial("angle");
    Dial& drift = MakeDial("drift");
    const float s = 0.05f;
    tw::Sequence bubble =
        tw::MakeSequence()
            .Append(DialTo(scale, 1, 0.25f).SetEase(tw::Ease::OutBack))
            .Insert(0.1f, DialTo(angle, 30, s / 2).SetEase(tw::Ease::InOutSine))
            .Append(DialTo(angle, -30, s).SetEase(tw::Ease::InOutSine).SetLoops(5, tw::LoopType::Yoyo))
            .Join(DialTo(drift, 50, s * 5 + 0.5f).SetEase(tw::Ease::OutSine));
    // Growth takes 0.25 s. The swings (5 × 0.05 = 0.25 s) and the drift (0.25 + 0.5 = 0.75 s) then
    // start together, and the longer one sets the end: 0.25 + 0.75 = 1.
    EXPECT_FLOAT_EQ(bubble.Duration(), 1.0f);
    runtime().SetFixedDelta(0.05f);
    runtime().RunFrames(5);  // 0.25 s: grown, first swing done, wobble starting
    EXPECT_EQ(scale.value, 1);
    // The inserted half swing ended at 0.1 + 0.025 = 0.125 s, and its 30 is where the wobble sets
    // out from.
    EXPECT_FLOAT_EQ(angle.value, 30);
    runtime().RunFrames(5);  // 0.5 s: five swings of 0.05 s, odd count ends on −30
    EXPECT_FLOAT_EQ(angle.value, -30);
    EXPECT_TRUE(bubble.IsActive());
    runtime().RunFrames(10);
    EXPECT_EQ(drift.value, 50);
    EXPECT_FALSE(bubble.IsActive());
}

TEST_F(SequenceTest, NestedSequencePlaysAsOneStep) {
    Dial& a = MakeDial();
    engine::LogCapture capture;
    // On its own this would last three passes of 0.5 s. Going into the outer sequence cuts it to
    // one, which is why Duration reads 0.5 further down.
    tw::Sequence inner = tw::MakeSequence().Append(Linear(a, 1, 0.5f)).AppendCallback(Note("inner")).SetLoops(3);
    tw::Sequence outer = tw::MakeSequence().AppendInterval(0.5f).Append(inner).AppendCallback(Note("outer"));
    EXPECT_TRUE(capture.Contains(engine::LogType::Warning,
                                 "Sequence::Insert: a sequence inside another plays once; its loops are ignored."));
    EXPECT_FLOAT_EQ(outer.Duration(), 1.0f);
    EXPECT_FLOAT_EQ(inner.Duration(), 0.5f);
    runtime().RunFrames(2);
    // At 0.5 s the outer interval ends and the inner step begins, writing its start value. That
    // gives one write while the dial still reads 0.
    EXPECT_EQ(a.writes, 1) << "reached at 0.5 s";
    EXPECT_EQ(a.value, 0);
    runtime().RunFrames(2);
    EXPECT_EQ(a.value, 1);
    // Both callbacks fall at 1 s on the outer timeline; the inner sequence finishes its own before
    // the outer goes on.
    EXPECT_THAT(log, ElementsAre("inner@4", "outer@4"));
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, KillByIdMidwayStopsTheSequenceAndItsSteps) {
    Dial& hand = MakeDial("hand");
    // Separate counters show that the kill reaches the step as well as the sequence, and that each
    // is told once.
    int stepKills = 0, kills = 0;
    tw::Sequence s = tw::MakeSequence()
                         .Append(Linear(hand, 1, 1).OnKill([&] { ++stepKills; }))
                         .AppendCallback(Note("never"))
                         .SetId(hand)
                         .OnKill([&] { ++kills; });
    runtime().RunFrames(2);
    EXPECT_EQ(tw::KillByTarget(hand), 0) << "the step's own target is not looked at; it belongs to the sequence";
    EXPECT_EQ(tw::KillById(hand), 1);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(stepKills, 1);
    // Without the kill, these frames would carry the step past its end at 1 s and fire the
    // callback behind it.
    runtime().RunFrames(4);
    EXPECT_FLOAT_EQ(hand.value, 0.5f);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(tw::ActiveTweenCount(), 0);
    EXPECT_EQ(tw::ActiveSequenceCount(), 0);
}

TEST_F(SequenceTest, CompletePlaysTheRestAtOnceWithItsCallbacks) {
    Dial& a = MakeDial();
    tw::Sequence s = tw::MakeSequence()
                         .Append(Linear(a, 1, 1))
                         .AppendCallback(Note("one"))
                         .Append(Linear(a, 5, 1))
                         .AppendCallback(Note("two"))
                         .OnComplete(Note("complete"));
    runtime().Step();
    // The rest is played inside this call, in timeline order, so the log entries carry frame 1.
    // The second step still sets out from the end of the first and finishes at 5.
    s.Complete();
    EXPECT_EQ(a.value, 5);
    EXPECT_THAT(log, ElementsAre("one@1", "two@1", "complete@1"));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, CallbackMayCompleteOrKillItsOwnSequence) {
    Dial& a = MakeDial("a");
    Dial& b = MakeDial("b");
    // Declared before it is built because its own callback captures the handle by reference. The
    // variable has to stay alive until that callback has run.
    tw::Sequence completing;
    completing = tw::MakeSequence()
                     .Append(Linear(a, 1, 0.5f))
                     .AppendCallback([&] { completing.Complete(); })
                     .Append(Linear(a, 4, 5))
                     .AppendCallback(Note("last"))
                     .OnComplete(Note("complete"));
    // Its callback stands at time 0, so the kill happens on frame 1, before the step placed after
    // it has written anything.
    tw::Sequence killing;
    killing =
        tw::MakeSequence().AppendCallback([&] { killing.Kill(); }).Append(Linear(b, 1, 0.5f)).OnKill(Note("killed"));
    runtime().RunFrames(2);
    EXPECT_EQ(a.value, 4) << "completed from inside: played to its end once the callback returned";
    EXPECT_EQ(b.value, 0);
    EXPECT_EQ(b.writes, 0) << "killed before its first step began";
    EXPECT_THAT(log, ElementsAre("killed@1", "last@2", "complete@2"));
    EXPECT_FALSE(completing.IsActive());
    EXPECT_FALSE(killing.IsActive());
}

TEST_F(SequenceTest, KillAllCanCompleteEverything) {
    Dial& a = MakeDial("a");
    Dial& b = MakeDial("b");
    // The handles are dropped here and on the next line; both the sequence and the tween play on
    // without them.
    tw::MakeSequence().Append(Linear(a, 2, 1)).AppendCallback(Note("sequence"));
    Linear(b, 3, 1).OnComplete(Note("tween"));
    runtime().Step();
    // Counts the sequence and the free tween. The step inside the sequence is not counted on its
    // own, though it is completed too.
    EXPECT_EQ(tw::KillAll(true), 2);
    EXPECT_EQ(a.value, 2);
    EXPECT_EQ(b.value, 3);
    EXPECT_THAT(log, ElementsAre("sequence@1", "tween@1"));
    EXPECT_EQ(tw::ActiveTweenCount() + tw::ActiveSequenceCount(), 0);
}

TEST_F(SequenceTest, StepInsideCannotBeKilledOnItsOwn) {
    engine::LogCapture capture;
    Dial& a = MakeDial();
    tw::Tween step = Linear(a, 1, 0.5f);
    tw::Sequence s = tw::MakeSequence().Append(step);
    step.Kill();
    step.SetDelay(2);
    // One warning for Kill and one for SetDelay. Neither takes effect: the step is still active
    // and finishes on frame 2, with no delay of 2 s before it.
    EXPECT_EQ(capture.Count(engine::LogType::Warning), 2);
    EXPECT_TRUE(step.IsActive());
    runtime().RunFrames(2);
    EXPECT_EQ(a.value, 1);
    EXPECT_FALSE(step.IsActive());
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, StepsGoInOnlyBeforeItPlaysAndOnlyOnce) {
    engine::LogCapture capture;
    Dial& a = MakeDial("a");
    Dial& b = MakeDial("b");
    // This test walks through four refusals, and the frames between them matter: the first Step
    // sets the sequence playing and the second sets the late tween playing. Without them the later
    // calls would not meet the states they are about.
    tw::Tween shared = Linear(a, 1, 1);
    tw::Sequence first = tw::MakeSequence().Append(shared);
    tw::Sequence second = tw::MakeSequence().Append(shared);
    EXPECT_TRUE(capture.Contains(engine::LogType::Error, "Sequence::Insert: the tween is in a sequence already."));
    first.Append(first);
    EXPECT_TRUE(capture.Contains(engine::LogType::Error, "Sequence::Insert: a sequence cannot contain itself."));
    runtime().Step();

    tw::Tween late = Linear(b, 1, 1);
    first.Append(late);
    EXPECT_TRUE(capture.Contains(engine::LogType::Error,
                                 "Sequence::Insert: steps can be added to a sequence only before it starts playing."));
    runtime().Step();
    tw::MakeSequence().Append(late);
    EXPECT_TRUE(capture.Contains(engine::LogType::Error,
                                 "Sequence::Insert: a tween that has begun to play cannot go into a sequence."));
    // The late tween has played one frame by itself already; two more make 0.75 s of its 1 s.
    runtime().RunFrames(2);
    EXPECT_FLOAT_EQ(b.value, 0.75f) << "a refused tween plays on its own";
    EXPECT_FLOAT_EQ(second.Duration(), 0) << "the refused step left no trace";
}

TEST_F(SequenceTest, DestroyedStepIsSkippedAndTheSequenceGoesOn) {
    Dial& gone = MakeDial("gone");
    Dial& kept = MakeDial("kept");
    tw::MakeSequence()
        .Append(Linear(gone, 1, 0.5f).OnComplete(Note("gone done")))
        .Join(Linear(kept, 1, 0.5f))
        .AppendCallback(Note("after"))
        .OnComplete(Note("complete"));
    runtime().Step();
    // Happens halfway through the first step. The joined step and the callback keep their times,
    // while the completion callback of the lost step does not run.
    engine::DestroyImmediate(&gone.sceneObject());
    runtime().RunFrames(2);
    EXPECT_EQ(kept.value, 1);
    EXPECT_THAT(log, ElementsAre("after@2", "complete@2"));
}

TEST_F(SequenceTest, SequenceDiesWithItsTarget) {
    Dial& owner = MakeDial("owner");
    Dial& a = MakeDial("a");
    // The target is an object the sequence does not animate, which shows that the target alone
    // decides how long the sequence lives.
    tw::Sequence s =
        tw::MakeSequence().Append(Linear(a, 1, 1)).AppendCallback(Note("never")).SetTarget(owner).OnKill(Note("kill"));
    runtime().Step();
    engine::DestroyImmediate(&owner.sceneObject());
    runtime().RunFrames(4);
    EXPECT_FALSE(s.IsActive());
    EXPECT_FLOAT_EQ(a.value, 0.25f);
    // The OnKill note is missing as well: the death of the target ends the sequence without
    // calling it, unlike KillById in the test above.
    EXPECT_TRUE(log.empty());
}

TEST_F(SequenceTest, UnscaledSequencePlaysWhileTimeScaleIsZeroAndDelayComesFirst) {
    Dial& a = MakeDial();
    tw::Sequence s = tw::MakeSequence().Append(Linear(a, 1, 0.5f)).SetDelay(0.25f).SetUnscaledTime();
    engine::Time::SetTimeScale(0);
    // Frame 1 uses up the delay of 0.25 s and the move takes frames 2 and 3. The delay also has to
    // run on unscaled time, or the value would stay at 0.
    EXPECT_THAT(Record(a.value, 4), Pointwise(FloatEq(), std::vector<float>{0, 0.5f, 1, 1}));
    EXPECT_FALSE(s.IsActive());
}

// The handle is passed by value, so the coroutine frame keeps its own copy while it is suspended.
// The flag is only pointed to and has to outlive the routine.
engine::Routine WaitForSequence(tw::Sequence sequence, bool* done) {
    co_await sequence.Completion();
    *done = true;
}

TEST_F(SequenceTest, RoutineAwaitsASequence) {
    Dial& a = MakeDial();
    bool done = false;
    tw::Sequence s = tw::MakeSequence().Append(Linear(a, 1, 0.5f));
    a.StartRoutine(WaitForSequence(s, &done));
    // The flag is set only once the awaited sequence has ended, so the dial has to stand at its
    // final value by then.
    EXPECT_TRUE(runtime().RunUntil([&] { return done; }, 2.0));
    EXPECT_EQ(a.value, 1);
}

}  // namespace
