// One tween's life: timing, delay, loops, time scale, callbacks, handles and its target.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/Scheduler.h"
#include "engine/scene/World.h"
#include "tests/engine/tween/TweenFixture.h"

namespace tw = engine::tween;
using ::testing::ElementsAre;
using ::testing::FloatEq;
using tween_tests::Dial;
using tween_tests::DialTo;

namespace {

using TweenTest = tween_tests::TweenTest;

// The end value is absolute, not an offset: going from 2 to 4 in one second adds 0.5 per
// quarter-second frame. The fifth recorded frame checks that the finished tween leaves the value
// at 4.
TEST_F(TweenTest, PlaysFromWhereTheValueIsToTheEndAndBeginsTheFrameAfterItWasMade) {
    float x = 2;
    std::vector<std::string> calls;
    tw::Tween t = tw::To([&] { return x; }, [&](float v) { x = v; }, 4.0f, 1.0f)
                      .SetEase(tw::Ease::Linear)
                      .OnComplete([&] { calls.push_back("complete"); })
                      .OnKill([&] { calls.push_back("kill"); });
    EXPECT_EQ(x, 2) << "nothing moves before the next frame";
    EXPECT_THAT(Record(x, 5), ElementsAre(2.5f, 3.0f, 3.5f, 4.0f, 4.0f));
    EXPECT_FALSE(t.IsActive());
    EXPECT_THAT(calls, ElementsAre("complete", "kill"));
}

TEST_F(TweenTest, TweensWithoutAnEaseUseTheDefaultOne) {
    float x = 0;
    tw::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f);
    // Two frames put the one-second tween at t = 0.5, where out-quad gives 1 - (1 - 0.5)^2 = 0.75;
    // a linear tween would stand at 0.5, so the two eases cannot be confused here.
    runtime().RunFrames(2);
    EXPECT_FLOAT_EQ(x, 0.75f) << "out-quad at half time";

    tw::SetDefaultEase(tw::Ease::Linear);
    float y = 0;
    tw::To([&] { return y; }, [&](float v) { y = v; }, 1.0f, 1.0f);
    runtime().RunFrames(2);
    EXPECT_FLOAT_EQ(y, 0.5f);
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenTheDelayEnds) {
    float x = 0;
    // The delay covers two frames. The second one ends it exactly, so that frame reads the start
    // value and stands at position 0; movement shows from the third frame on.
    tw::To([&] { return x; }, [&](float v) { x = v; }, 10.0f, 1.0f).SetEase(tw::Ease::Linear).SetDelay(0.5f);
    runtime().Step();
    EXPECT_EQ(x, 0);
    x = 6;  // changed during the delay: the tween starts from here
    // The first entry is the frame in which the delay runs out. After it the remaining distance,
    // 10 - 6 = 4, is spread over four frames, 1 in each. Had the start been read at creation, the
    // steps would be 2.5.
    EXPECT_THAT(Record(x, 5), ElementsAre(6.0f, 7.0f, 8.0f, 9.0f, 10.0f));
}

struct LoopCase {
    const char* name;
    // Counts passes in total, not repeats after the first: 2 loops of 0.5 s take four frames. -1
    // repeats until the tween is killed.
    int loops;
    tw::LoopType type;
    std::vector<float> values;  // after each quarter second; the tween lasts 0.5 s a loop
    bool activeAtEnd;
};

// Each case runs on its own local value, and the number of listed values sets how many frames are
// played. The finite cases list one frame more than they need, to show that the final value stays.
TEST_F(TweenTest, LoopsRestartOrPlayBackAndForth) {
    const LoopCase cases[] = {
        // On a loop's last instant the next loop has begun.
        {"restart twice", 2, tw::LoopType::Restart, {0.5f, 0, 0.5f, 1, 1}, false},
        {"yoyo twice", 2, tw::LoopType::Yoyo, {0.5f, 1, 0.5f, 0, 0}, false},
        {"yoyo three times", 3, tw::LoopType::Yoyo, {0.5f, 1, 0.5f, 0, 0.5f, 1, 1}, false},
        {"endless yoyo", -1, tw::LoopType::Yoyo, {0.5f, 1, 0.5f, 0, 0.5f, 1, 0.5f, 0, 0.5f}, true},
        {"endless restart", -1, tw::LoopType::Restart, {0.5f, 0, 0.5f, 0, 0.5f, 0}, true},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        float x = 0;
        int completes = 0;
        tw::Tween t = tw::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 0.5f)
                          .SetEase(tw::Ease::Linear)
                          .SetLoops(c.loops, c.type)
                          .OnComplete([&] { ++completes; });
        // Restart with two loops reads 0.5, then 0 because the second pass has already begun at
        // 0.5 s, then 0.5, and finally 1, since no further pass follows the last one.
        EXPECT_THAT(Record(x, static_cast<int>(c.values.size())), ::testing::Pointwise(FloatEq(), c.values));
        EXPECT_EQ(t.IsActive(), c.activeAtEnd);
        EXPECT_EQ(completes, c.activeAtEnd ? 0 : 1);
        // The endless cases are still active here, and their lambdas refer to x and completes of
        // this iteration. Without the kill, a later frame would write through dead references. For
        // the finished cases the call does nothing.
        t.Kill();
    }
}

TEST_F(TweenTest, UnscaledTweensPlayWhileTheTimeScaleIsZero) {
    float scaled = 0, unscaled = 0;
    tw::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f).SetEase(tw::Ease::Linear);
    tw::Tween real = tw::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1.0f)
                         .SetEase(tw::Ease::Linear)
                         .SetUnscaledTime();
    // The scale is global and is read as the frames play, so it affects tweens that were made
    // before it changed.
    engine::Time::SetTimeScale(0);
    runtime().RunFrames(2);
    EXPECT_EQ(scaled, 0);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    runtime().RunFrames(2);
    EXPECT_EQ(unscaled, 1);
    EXPECT_FALSE(real.IsActive());

    engine::Time::SetTimeScale(0.5f);
    // The four frames at scale zero gave the scaled tween no time at all. It now gains 2 x 0.25 s
    // x 0.5 = 0.25 s of its one second.
    runtime().RunFrames(2);
    EXPECT_FLOAT_EQ(scaled, 0.25f) << "half speed";
}

TEST_F(TweenTest, KillByTargetMidwayLeavesTheValueAndRunsOnlyTheKillHook) {
    Dial& a = MakeDial("a");
    Dial& b = MakeDial("b");
    int completes = 0, kills = 0;
    DialTo(a, 1.0f, 1.0f).SetEase(tw::Ease::Linear).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    // Its five-second delay outlasts the test, so the count returned by KillByTarget is what
    // proves that waiting tweens are found too. It has no kill hook, which is why kills ends at 1
    // and not 2.
    DialTo(a, 1.0f, 1.0f).SetEase(tw::Ease::Linear).SetDelay(5);  // a second one on a, not yet begun
    DialTo(b, 1.0f, 1.0f).SetEase(tw::Ease::Linear);
    runtime().RunFrames(2);
    ASSERT_FLOAT_EQ(a.value, 0.5f);

    EXPECT_EQ(tw::KillByTarget(a), 2);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(tw::IsTweening(a));
    EXPECT_TRUE(tw::IsTweening(b));
    // Together with the two frames before, this is 1.5 s: enough for b to finish its one second,
    // and for a to move on or complete if its tween had survived.
    runtime().RunFrames(4);
    EXPECT_FLOAT_EQ(a.value, 0.5f);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(b.value, 1);
}

// Completing on kill happens inside the call, without another step: the value jumps to the end of
// the last loop, then the complete hook runs, then the kill hook.
TEST_F(TweenTest, KillWithCompletePlaysToTheEndFirst) {
    Dial& dial = MakeDial();
    std::vector<std::string> calls;
    DialTo(dial, 8.0f, 1.0f)
        .SetLoops(3, tw::LoopType::Yoyo)
        .OnComplete([&] { calls.push_back("complete"); })
        .OnKill([&] { calls.push_back("kill"); });
    runtime().Step();
    EXPECT_EQ(tw::KillByTarget(dial, true), 1);
    EXPECT_EQ(dial.value, 8) << "three yoyo loops end on the end value";
    EXPECT_THAT(calls, ElementsAre("complete", "kill"));

    // A tween still waiting for its first frame completes too: start read, end written.
    float x = 1;
    // The loop type decides what the end is: the second yoyo pass runs back to the start value, so
    // completing leaves 1 and not the 3 given as the end.
    tw::Tween t = tw::To([&] { return x; }, [&](float v) { x = v; }, 3.0f, 1.0f).SetLoops(2, tw::LoopType::Yoyo);
    t.Complete();
    EXPECT_EQ(x, 1) << "two yoyo loops end where they began";
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, KillByIdMatchesObjectsNumbersAndTexts) {
    Dial& owner = MakeDial("owner");
    Dial& other = MakeDial("other");
    // The id and its equal are built from different argument types: reference and pointer, int and
    // int64_t, literal and std::string. They must still match, so what is compared is the object,
    // number or text and not the form it came in.
    struct Case {
        tw::TweenId id;
        tw::TweenId same;
        tw::TweenId different;
    };
    const Case cases[] = {
        {tw::TweenId(owner), tw::TweenId(&owner), tw::TweenId(other)},
        {7, tw::TweenId(int64_t{7}), 8},
        {"toast", std::string("toast"), "toasts"},
    };
    for (const Case& c : cases) {
        float x = 0;
        tw::Tween t = tw::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f).SetId(c.id);
        // Texts are compared whole: "toasts" does not match "toast", although one begins with the
        // other.
        EXPECT_EQ(tw::KillById(c.different), 0);
        EXPECT_EQ(tw::KillById(tw::TweenId()), 0) << "the empty id matches nothing";
        // A null text has to behave like the empty id instead of being read as a string. The cast
        // says which kind of null pointer is meant.
        EXPECT_EQ(tw::KillById(static_cast<const char*>(nullptr)), 0);
        EXPECT_TRUE(t.IsActive());
        EXPECT_EQ(tw::KillById(c.same), 1);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenTest, DestroyedTargetKillsTheTweenAndIsNeverWrittenAgain) {
    Dial& dial = MakeDial();
    // One number records all three hooks by weight: 1 for an update, 100 for completion, 1000 for
    // a kill. The final 2 therefore means two updates and neither of the others.
    int calls = 0;
    tw::Tween t = DialTo(dial, 1.0f, 1.0f).OnUpdate([&] { ++calls; }).OnComplete([&] { calls += 100; }).OnKill([&] {
        calls += 1000;
    });
    runtime().Step();
    ASSERT_EQ(dial.writes, 1);

    // Destruction takes effect at the end of the frame; the tween still plays in that frame.
    engine::Destroy(&dial.sceneObject());
    runtime().Step();
    EXPECT_EQ(calls, 2);
    // From here the dial's memory is gone: a write would be caught by the address sanitizer.
    runtime().RunFrames(6);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(calls, 2) << "no update, complete or kill hook of a dead target's tween";
    EXPECT_EQ(tw::ActiveTweenCount(), 0);
}

TEST_F(TweenTest, GetterSetterTweenDiesWithTheTargetItWasGiven) {
    Dial& dial = MakeDial();
    float x = 0;
    // The getter and setter touch just the local x, which outlives the dial, so SetTarget is the
    // one thing tying this tween to the dial's life.
    tw::Tween t = tw::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f).SetTarget(dial);
    runtime().Step();
    const float before = x;
    // Unlike Destroy, this takes effect at once, so the tween gets no last update and x keeps the
    // value from the first frame.
    engine::DestroyImmediate(&dial.sceneObject());
    runtime().RunFrames(2);
    EXPECT_EQ(x, before);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, HandleIsSafeAfterTheTweenEndedAndItsSlotIsReused) {
    // With room for a single tween, the second one has to take the slot that the first one freed.
    tw::SetCapacity(1, 1);
    float x = 0, y = 0;
    tw::Tween old = tw::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 0.25f);
    runtime().Step();
    ASSERT_FALSE(old.IsActive());

    tw::Tween next = tw::To([&] { return y; }, [&](float v) { y = v; }, 1.0f, 1.0f);  // the same slot
    old.Kill();
    old.Complete();
    // If these calls reached the slot's new owner, the checks below would show it: Kill or
    // Complete would end it, a delay of 3 s would keep y from arriving in four frames, and the
    // hook would set x to -1.
    old.SetEase(tw::Ease::InBack).SetDelay(3).OnComplete([&] { x = -1; });
    EXPECT_FALSE(old.IsActive());
    EXPECT_TRUE(next.IsActive());
    EXPECT_FALSE(old == next);
    runtime().RunFrames(4);
    EXPECT_EQ(y, 1);
    EXPECT_EQ(x, 1);

    // A default-constructed handle names no tween; it must accept the same calls as one whose
    // tween has ended.
    tw::Tween none;
    EXPECT_FALSE(none.IsActive());
    none.Kill(true);
}

// The handle is taken by value so that it lives in the coroutine's own frame while suspended; a
// reference could dangle once the caller's temporary is gone. resumedAtFrame is a plain pointer,
// so its target must outlive the routine.
engine::Routine WaitForTween(tw::Tween tween, int* resumedAtFrame) {
    co_await tween.Completion();
    *resumedAtFrame = static_cast<int>(engine::Time::frameCount());
}

TEST_F(TweenTest, RoutinesAwaitCompletionAndAlsoEndWhenTheTweenIsKilled) {
    float x = 0;
    int completedAt = -1, killedAt = -1;
    tw::Tween done = tw::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 0.5f);
    tw::Tween killed = tw::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 5.0f);
    engine::SharedRoutines::Start(WaitForTween(done, &completedAt));
    engine::SharedRoutines::Start(WaitForTween(killed, &killedAt));
    runtime().RunFrames(2);
    EXPECT_EQ(completedAt, -1) << "completed in frame 2's tween phase, after the routines ran";
    // The 0.5 s tween ended in frame 2, but routines run before tweens within a frame, so the
    // waiting routine first sees the completion in frame 3.
    runtime().Step();
    EXPECT_EQ(completedAt, 3);
    EXPECT_EQ(killedAt, -1);
    // Kill does not resume the waiting routine itself: that would have recorded frame 3. The
    // routine goes on in the routine phase of the next frame, 4.
    killed.Kill();
    runtime().Step();
    EXPECT_EQ(killedAt, 4);

    int never = -1;
    engine::SharedRoutines::Start(WaitForTween(tw::Tween(), &never));
    EXPECT_EQ(never, 4) << "a handle naming nothing is complete at once, inside Start";
}

TEST_F(TweenTest, GoingPastCapacityGrowsAndWarnsOnce) {
    engine::LogCapture log;
    // The two pools are sized separately, tweens first and sequences second. The ten-second tweens
    // below stay active throughout, so none gives its slot back during the test.
    tw::SetCapacity(4, 1);
    float x = 0;
    auto make = [&] { return tw::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 10.0f); };
    for (int i = 0; i < 4; ++i) make();
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
    std::vector<tw::Tween> more;
    more.reserve(20);
    // The first of these is the fifth tween and triggers the growth to 8. Reaching 24 needs more
    // room than that, yet the later growth adds no second warning. Handles given out earlier must
    // stay valid as the pool grows.
    for (int i = 0; i < 20; ++i) more.push_back(make());
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning,
                             "Tween capacity of 4 exceeded; growing to 8. Set a larger one with tween::SetCapacity."));
    EXPECT_EQ(tw::ActiveTweenCount(), 24);
    EXPECT_GE(tw::TweenCapacity(), 24);
    for (const auto& t : more) EXPECT_TRUE(t.IsActive());

    tw::MakeSequence();
    tw::MakeSequence();
    EXPECT_EQ(log.Count(engine::LogType::Warning), 2) << "the sequence pool warns once for itself";
    tw::MakeSequence();
    EXPECT_EQ(log.Count(engine::LogType::Warning), 2);
    runtime().RunFrames(2);
    EXPECT_TRUE(more.back().IsActive()) << "grown pools play as usual";
}

TEST_F(TweenTest, CapacitiesAreValidatedAndDefaultTo250And100) {
    // Holds only when the test starts with untouched capacities; other tests here change them.
    EXPECT_EQ(tw::TweenCapacity(), 250);
    EXPECT_EQ(tw::SequenceCapacity(), 100);
    EXPECT_THROW(tw::SetCapacity(-1, 10), std::invalid_argument);
    tw::SetCapacity(500, 200);
    EXPECT_EQ(tw::TweenCapacity(), 500);
    EXPECT_EQ(tw::SequenceCapacity(), 200);
}

TEST_F(TweenTest, ProcessResetDropsEveryTweenWithoutCallingIt) {
    float x = 0;
    int calls = 0;
    // Capacities and ease are moved away from their defaults first, so that the checks after
    // NewProcess can tell a reset from settings that were never changed.
    tw::SetCapacity(10, 10);
    tw::SetDefaultEase(tw::Ease::InBounce);
    tw::Tween t = tw::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f).OnKill([&] { ++calls; });
    tw::MakeSequence();
    NewProcess();
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(tw::ActiveTweenCount(), 0);
    EXPECT_EQ(tw::ActiveSequenceCount(), 0);
    EXPECT_EQ(tw::TweenCapacity(), 250);
    EXPECT_EQ(tw::DefaultEase(), tw::Ease::OutQuad);
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweens) {
    float x = 0, y = 0;
    // The hook captures this handle by reference before it is assigned. That works because the
    // hook first runs in a later step, when the assignment is done; a copy taken in the lambda
    // would still name nothing.
    tw::Tween self;
    self = tw::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f).SetEase(tw::Ease::Linear).OnUpdate([&] {
        if (x >= 0.5f) self.Kill();
    });
    tw::Tween chained;
    tw::To([&] { return y; }, [&](float v) { y = v; }, 1.0f, 0.25f).OnComplete([&] {
        // Made in frame 1, when y has just reached 1. It reads that 1 as its start in frame 2 and
        // heads for 0 over two frames: 0.5 in frame 2, 0 in frame 3.
        chained = tw::To([&] { return y; }, [&](float v) { y = v; }, 0.0f, 0.5f).SetEase(tw::Ease::Linear);
    });
    runtime().RunFrames(2);
    EXPECT_FALSE(self.IsActive());
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_EQ(y, 0.5f) << "the chained tween began the frame after it was made";
    runtime().Step();
    EXPECT_EQ(y, 0);
    EXPECT_FALSE(chained.IsActive());
}

TEST_F(TweenTest, CompletionsRunInCreationOrderAndAKillWithinTheStepHoldsALaterTween) {
    std::vector<std::string> events;
    float a = 0, b = 0, c = 0;
    // Declared ahead of the tween that kills it, but assigned last, so that its turn in the step
    // comes after that of the first tween.
    tw::Tween later;
    tw::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 0.25f).OnComplete([&] {
        events.emplace_back("a");
        later.Kill();
    });
    tw::Tween earlier =
        tw::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 0.5f).SetEase(tw::Ease::Linear).OnKill([&] {
            events.emplace_back("b killed");
        });
    tw::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 0.25f).OnComplete([&] {
        events.emplace_back("third");
        earlier.Kill();
    });
    later = tw::To([&] { return c; }, [&](float v) { c = v; }, 1.0f, 0.5f).OnKill([&] {
        events.emplace_back("later killed");
    });
    runtime().Step();
    // Kill runs the kill hook inside the call: "later killed" comes directly after "a", before the
    // third tween completes. "b killed" comes last because the third tween's hook kills a tween
    // that already had its turn.
    EXPECT_THAT(events, ElementsAre("a", "later killed", "third", "b killed"));
    EXPECT_EQ(c, 0) << "killed before its turn in the step, it never moved";
    EXPECT_EQ(b, 1) << "the tween made after it wrote last";
    EXPECT_EQ(tw::ActiveTweenCount(), 0);

    // The freed slots serve new tweens, which play from the next frame; the old handles stay dead.
    float d = 0;
    tw::Tween next = tw::To([&] { return d; }, [&](float v) { d = v; }, 1.0f, 0.5f).SetEase(tw::Ease::Linear);
    EXPECT_FALSE(later.IsActive());
    runtime().Step();
    EXPECT_EQ(d, 0.5f);
    EXPECT_TRUE(next.IsActive());
}

TEST_F(TweenTest, LoopsShorterThanAFramePassSeveralInOneStep) {
    struct Case {
        tw::LoopType type;
        std::vector<float> sevenths;  // after each quarter second, in sevenths: the loop lasts 0.07 s
    };
    const Case cases[] = {
        {tw::LoopType::Restart, {4, 1, 5, 2}},  // 3 4/7 loops, 7 1/7, 10 5/7, 14 2/7
        {tw::LoopType::Yoyo, {3, 6, 5, 2}},     // the loops numbered 3 and 7 play backwards
    };
    for (const Case& c : cases) {
        float x = 0;
        // An end value of 7 makes x count sevenths of a loop. The first frame covers 0.25 / 0.07 =
        // 3 4/7 loops, so Restart reads 4. Yoyo is then in loop 3, counted from 0, which runs
        // backwards: 7 - 4 = 3.
        tw::To([&] { return x; }, [&](float v) { x = v; }, 7.0f, 0.07f).SetEase(tw::Ease::Linear).SetLoops(-1, c.type);
        for (float expected : c.sevenths) {
            runtime().Step();
            // 0.07 has no exact binary form, so a small tolerance is needed, unlike with the
            // quarter-second durations.
            EXPECT_NEAR(x, expected, 1e-3f);
        }
        // Both tweens are endless and refer to this iteration's x, so they must end before it goes
        // out of scope.
        tw::KillAll();
    }
}

TEST_F(TweenTest, CallbackThatThrowsIsLoggedAndTheTweenEnds) {
    engine::LogCapture log;
    float x = 0;
    int kills = 0;
    tw::Tween t = tw::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 0.25f)
                      .OnComplete([] { throw std::runtime_error("boom"); })
                      .OnKill([&] { ++kills; });
    // The exception must not leave Step: it is logged, and the tween still ends and runs its kill
    // hook.
    runtime().Step();
    EXPECT_TRUE(log.Contains(engine::LogType::Exception, "Tween callback failed: boom"));
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(kills, 1);
}

TEST_F(TweenTest, BadTimingIsReportedAndFallsBack) {
    engine::LogCapture log;
    float x = 0;
    // Each bad value logs one error: the negative duration, the loop count and the delay. -1 loops
    // would be valid as endless, -5 is not. The fallbacks must leave a finite tween without a
    // wait, since it ends in the first step.
    tw::Tween t = tw::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, -2.0f).SetLoops(-5).SetDelay(-1);
    EXPECT_EQ(log.Count(engine::LogType::Error), 3);
    EXPECT_EQ(t.Duration(), 0);
    runtime().Step();
    EXPECT_EQ(x, 1) << "a zero-length tween stands at its end in its first frame";
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, DoubleVectorColourAndQuaternionValues) {
    double d = 0;
    glm::vec2 v2(0);
    engine::Color color = engine::colors::Black;
    glm::quat q(1, 0, 0, 0);
    tw::To([&] { return d; }, [&](double v) { d = v; }, 2.0, 1.0f).SetEase(tw::Ease::Linear);
    tw::To([&] { return v2; }, [&](glm::vec2 v) { v2 = v; }, glm::vec2(2, -2), 1.0f).SetEase(tw::Ease::Linear);
    tw::To([&] { return color; }, [&](engine::Color c) { color = c; }, engine::colors::White, 1.0f)
        .SetEase(tw::Ease::Linear);
    const glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    tw::To([&] { return q; }, [&](glm::quat v) { q = v; }, quarter, 1.0f).SetEase(tw::Ease::Linear);
    runtime().RunFrames(2);
    EXPECT_DOUBLE_EQ(d, 1.0);
    EXPECT_EQ(v2, glm::vec2(1, -1));
    // Black and white are both opaque, so alpha stays at 1 while the other channels are halfway.
    EXPECT_EQ(color, engine::Color(0.5f, 0.5f, 0.5f, 1));
    // Halfway along a 90 degree turn the rotation itself is 45 degrees; the tolerance allows for
    // the trigonometry.
    EXPECT_NEAR(glm::degrees(glm::angle(q)), 45.0f, 1e-3f);
    runtime().RunFrames(2);
    // Compared exactly: the last frame must give the end value itself, not a rotation that is
    // merely close to it.
    EXPECT_EQ(q, quarter);
}

}  // namespace
