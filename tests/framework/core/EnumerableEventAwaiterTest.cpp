// Waiting in a routine for the next record of a class, then reading it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/routine/Scheduler.h"
#include "framework/core/CustomEvent.h"
#include "framework/core/EnumerableEventAwaiter.h"
#include "support/WorldTest.h"

namespace {

using orvo::EnumerableEventAwaiter;
using orvo::EventManager;

// Checks an awaiter that catches a record of one event class for a waiting routine. It listens
// from its construction, AwaitPhase ends once a record has come, and RetrieveData returns the
// latest record or none. Listening stops when the wait ends, when the data is retrieved or when
// the awaiter is destroyed, which the tests confirm through the handler count.
class DoorEvent final : public orvo::CustomEvent<DoorEvent> {
public:
    static DoorEvent Create(int id) {
        DoorEvent e;
        e._id = id;
        return e;
    }
    int Id() const { return _id; }

private:
    int _id = 0;
};

using EnumerableEventAwaiterTest = testing_support::WorldTest;

TEST_F(EnumerableEventAwaiterTest, RecordSentBeforeTheWaitEndsItAtTheFirstCheck) {
    EnumerableEventAwaiter<DoorEvent> awaiter;
    DoorEvent::Create(2).Send();
    engine::RoutineHandle wait = engine::SharedRoutines::Start(awaiter.AwaitPhase());
    // The wait finds the record during Start and finishes without a frame.
    EXPECT_FALSE(wait.IsRunning());
    EXPECT_EQ(EventManager::HandlerCount<DoorEvent>(), 0);
    ASSERT_TRUE(awaiter.RetrieveData().has_value());
    // Reading does not use the record up, so a second call returns it again.
    EXPECT_EQ(awaiter.RetrieveData()->Id(), 2);
}

// Keeps only pointers while suspended, so the awaiter and both results must outlive the routine.
engine::Routine WaitForDoor(EnumerableEventAwaiter<DoorEvent>* awaiter, int* ends, int* id) {
    co_await awaiter->AwaitPhase();
    ++*ends;
    auto e = awaiter->RetrieveData();
    *id = e ? e->Id() : -1;
}

TEST_F(EnumerableEventAwaiterTest, TwoRecordsInOneFrameEndTheWaitOnceWithTheSecond) {
    EnumerableEventAwaiter<DoorEvent> awaiter;
    int ends = 0;
    int id = 0;
    engine::RoutineHandle wait = engine::SharedRoutines::Start(WaitForDoor(&awaiter, &ends, &id));
    runtime().RunFrames(2);
    EXPECT_TRUE(wait.IsRunning());
    DoorEvent::Create(1).Send();
    // Arrives before the wait is checked again and replaces record 1, giving one end and id 2.
    DoorEvent::Create(2).Send();
    runtime().RunFrames(3);
    EXPECT_FALSE(wait.IsRunning());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(id, 2);
    EXPECT_EQ(EventManager::HandlerCount<DoorEvent>(), 0);
}

TEST_F(EnumerableEventAwaiterTest, RetrieveDataWithoutARecordReturnsNoneAndStopsListening) {
    EnumerableEventAwaiter<DoorEvent> awaiter;
    EXPECT_FALSE(awaiter.RetrieveData().has_value());
    EXPECT_EQ(EventManager::HandlerCount<DoorEvent>(), 0);
    // Sent after listening stopped, so it must leave no record behind.
    DoorEvent::Create(9).Send();
    EXPECT_FALSE(awaiter.RetrieveData().has_value());
}

TEST_F(EnumerableEventAwaiterTest, DestroyedAwaiterStopsListeningAndEndsItsWait) {
    auto awaiter = std::make_unique<EnumerableEventAwaiter<DoorEvent>>();
    engine::RoutineHandle wait = engine::SharedRoutines::Start(awaiter->AwaitPhase());
    runtime().Step();
    // The routine is still waiting here. It must finish by the next step, since no record can
    // reach it any more.
    awaiter.reset();
    EXPECT_EQ(EventManager::HandlerCount<DoorEvent>(), 0);
    runtime().Step();
    EXPECT_FALSE(wait.IsRunning());
}

}  // namespace
