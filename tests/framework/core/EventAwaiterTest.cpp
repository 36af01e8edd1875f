// Waiting in a task for the next record of a class: early records, several records in one frame,
// cancellation, and an awaiter destroyed while its wait runs.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/routine/Scheduler.h"
#include "framework/core/CustomEvent.h"
#include "framework/core/EventAwaiter.h"
#include "support/WorldTest.h"

namespace {

using orvo::EventAwaiter;
using orvo::EventManager;

// A record of its own for these tests, so the handler counts they check belong to the awaiters
// made here and to no other listener.
class ScoreEvent final : public orvo::CustomEvent<ScoreEvent> {
public:
    static ScoreEvent Create(int points) {
        ScoreEvent e;
        e._points = points;
        return e;
    }
    int Points() const { return _points; }

private:
    int _points = 0;
};

using EventAwaiterTest = testing_support::WorldTest;

// The awaiter listens from its construction, not from the first AwaitPhase, so a record sent
// between the two is kept and the task is complete as soon as it is returned.
TEST_F(EventAwaiterTest, RecordSentBeforeTheWaitEndsItAtTheFirstCheck) {
    EventAwaiter<ScoreEvent> awaiter;
    EXPECT_EQ(EventManager::HandlerCount<ScoreEvent>(), 1);
    ScoreEvent::Create(4).Send();
    auto task = awaiter.AwaitPhase();
    ASSERT_TRUE(task.IsCompleted());
    ASSERT_TRUE(task.Result().has_value());
    EXPECT_EQ(task.Result()->Points(), 4);
    // Taking the record ends the listening: the count falls from 1 to 0 while the awaiter itself
    // is still in scope.
    EXPECT_EQ(EventManager::HandlerCount<ScoreEvent>(), 0);
}

TEST_F(EventAwaiterTest, WaitIsCheckedOncePerFrame) {
    EventAwaiter<ScoreEvent> awaiter;
    auto task = awaiter.AwaitPhase();
    runtime().RunFrames(3);
    EXPECT_FALSE(task.IsCompleted());
    ScoreEvent::Create(1).Send();
    EXPECT_FALSE(task.IsCompleted());  // seen at the next frame's check, not inside the send
    // One frame is enough, because the wait looks for a caught record once in each frame.
    runtime().Step();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result()->Points(), 1);
}

// Counts how often the wait ends for the code awaiting it.
engine::Routine AwaitScore(EventAwaiter<ScoreEvent>* awaiter, int* ends, int* points) {
    // An empty optional becomes -1 points, so a wait that ended without a record can't be taken
    // for a score.
    std::optional<ScoreEvent> e = co_await awaiter->AwaitPhase();
    ++*ends;
    *points = e ? e->Points() : -1;
}

TEST_F(EventAwaiterTest, TwoRecordsInOneFrameEndTheWaitOnceWithTheSecond) {
    EventAwaiter<ScoreEvent> awaiter;
    int ends = 0;
    int points = 0;
    // The routine holds pointers to the awaiter and both counters, so these locals must outlive
    // it.
    engine::SharedRoutines::Start(AwaitScore(&awaiter, &ends, &points));
    runtime().Step();
    // Both records arrive between two checks. The awaiter holds one record, so 20 replaces 10
    // before the wait sees either.
    ScoreEvent::Create(10).Send();
    ScoreEvent::Create(20).Send();
    // More frames than the wait needs, so a second ending would show up as ends == 2.
    runtime().RunFrames(4);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(points, 20);
    // Done listening: a later record changes nothing.
    EXPECT_EQ(EventManager::HandlerCount<ScoreEvent>(), 0);
    ScoreEvent::Create(30).Send();
    runtime().Step();
    EXPECT_EQ(points, 20);
}

TEST_F(EventAwaiterTest, CancelledWaitYieldsNoneAndKeepsListeningUntilDestroyed) {
    engine::CancellationTokenSource source;
    // Held by pointer so that the test can destroy the awaiter and still read the bus afterwards.
    auto awaiter = std::make_unique<EventAwaiter<ScoreEvent>>();
    auto task = awaiter->AwaitPhase(source.Token());
    runtime().Step();
    source.Cancel();
    runtime().Step();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.Result().has_value());
    // Still listening: a record sent after the cancellation is kept.
    EXPECT_EQ(EventManager::HandlerCount<ScoreEvent>(), 1);
    // No wait is running now. Catching a record does not stop the listening by itself; only a wait
    // that takes the record, or the destructor, does.
    ScoreEvent::Create(7).Send();
    runtime().RunFrames(2);
    EXPECT_EQ(EventManager::HandlerCount<ScoreEvent>(), 1);
    // Destroying the awaiter stops it.
    awaiter.reset();
    EXPECT_EQ(EventManager::HandlerCount<ScoreEvent>(), 0);
}

TEST_F(EventAwaiterTest, WaitAfterACancelledOneYieldsTheRecordCaughtMeanwhile) {
    engine::CancellationTokenSource source;
    EventAwaiter<ScoreEvent> awaiter;
    auto cancelled = awaiter.AwaitPhase(source.Token());
    source.Cancel();
    runtime().Step();
    ScoreEvent::Create(7).Send();
    // No frame runs after the send, so the 7 was caught while no wait was active, and the new wait
    // finds it at its first check.
    auto again = awaiter.AwaitPhase();
    ASSERT_TRUE(again.IsCompleted());
    EXPECT_EQ(again.Result()->Points(), 7);
    EXPECT_EQ(EventManager::HandlerCount<ScoreEvent>(), 0);
}

TEST_F(EventAwaiterTest, CancellationBeforeTheWaitEndsItAtOnce) {
    engine::CancellationTokenSource source;
    source.Cancel();
    EventAwaiter<ScoreEvent> awaiter;
    // The record and the cancellation are both there when the wait begins. Cancellation wins: the
    // result is empty and the handler stays registered, since nothing was taken.
    ScoreEvent::Create(3).Send();
    auto task = awaiter.AwaitPhase(source.Token());
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.Result().has_value());
    EXPECT_EQ(EventManager::HandlerCount<ScoreEvent>(), 1);
}

TEST_F(EventAwaiterTest, AwaiterDestroyedWhileWaitingEndsTheWaitWithNone) {
    auto awaiter = std::make_unique<EventAwaiter<ScoreEvent>>();
    auto task = awaiter->AwaitPhase();
    runtime().Step();
    // The task outlives its awaiter here. The handler goes at once, while the task is expected to
    // be complete only after the next frame.
    awaiter.reset();
    EXPECT_EQ(EventManager::HandlerCount<ScoreEvent>(), 0);
    // With no handler left the 5 reaches nobody, so the wait must end empty rather than with this
    // record.
    ScoreEvent::Create(5).Send();
    runtime().Step();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.Result().has_value());
}

}  // namespace
