// Routines: eager first step, the awaitables, ownership by components and the shared scheduler.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/Scheduler.h"
#include "engine/routine/Task.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "support/WorldTest.h"

namespace {

using Strings = std::vector<std::string>;
using testing_support::WorldTest;

// Drives coroutines frame by frame and compares what they logged with the exact order expected. A
// routine runs up to its first wait inside the call that starts it, and later frames resume it.
// The helper coroutines write through pointers into the test's local variables, which must
// therefore still exist whenever a routine is resumed. The tests go from routines owned by a
// component or shared, through nesting and the kinds of waits, to tasks, which start when called
// and give back a value.
engine::Routine Steps(std::vector<std::string>* log, std::string name, int frames) {
    // The name is taken by value, so the coroutine keeps its own copy across the waits; a
    // reference to a temporary would be dead by the first resume.
    log->push_back(name + ".0");
    for (int i = 1; i <= frames; ++i) {
        co_await engine::NextFrame{};
        log->push_back(name + "." + std::to_string(i));
    }
}

// Records the frame in which the wait ends. The caller presets the target to -1, so a wait that is
// still going can be told apart.
engine::Routine WaitScaled(int64_t* doneFrame, float seconds) {
    co_await engine::Seconds{seconds};
    *doneFrame = engine::Time::frameCount();
}

// The same recording for a wait on real time, so that both can run side by side.
engine::Routine WaitReal(int64_t* doneFrame, float seconds) {
    co_await engine::RealSeconds{seconds};
    *doneFrame = engine::Time::frameCount();
}

// Adds nothing to Component; it only serves as an owner for routines.
class Host : public engine::Component {};

using RoutineTest = WorldTest;

TEST_F(RoutineTest, FirstStepRunsInsideTheStartCall) {
    Strings log;
    auto handle = engine::SharedRoutines::Start(Steps(&log, "a", 2));
    EXPECT_EQ(log, (Strings{"a.0"}));
    EXPECT_TRUE(handle.IsRunning());
    runtime().RunFrames(1);
    EXPECT_EQ(log, (Strings{"a.0", "a.1"}));
    // One step is left and five frames run: the routine ends in the first of them and the others
    // find nothing to resume.
    runtime().RunFrames(5);
    EXPECT_EQ(log, (Strings{"a.0", "a.1", "a.2"}));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, DeactivationStopsOwnedRoutinesWhileSharedOnesGoOn) {
    Strings log;
    auto* object = engine::SceneObject::Create("host");
    auto* host = object->AddComponent<Host>();
    auto owned = host->StartRoutine(Steps(&log, "owned", 10));
    auto shared = engine::SharedRoutines::Start(Steps(&log, "shared", 10));
    runtime().RunFrames(1);
    // Stops the owned routine inside this call, before another frame runs, so no "owned.2" appears
    // in the log.
    object->SetActive(false);
    EXPECT_FALSE(owned.IsRunning());
    EXPECT_TRUE(shared.IsRunning());
    runtime().RunFrames(1);
    EXPECT_EQ(log, (Strings{"owned.0", "shared.0", "owned.1", "shared.1", "shared.2"}));

    // Reactivating does not bring a stopped routine back; starting on an inactive object is refused.
    engine::LogCapture capture;
    // A refused start does not throw: it warns and returns a handle that is not running.
    EXPECT_FALSE(host->StartRoutine(Steps(&log, "refused", 1)).IsRunning());
    EXPECT_EQ(capture.Count(engine::LogType::Warning), 1);
    object->SetActive(true);
    EXPECT_FALSE(owned.IsRunning());

    // Shared routines have no owner whose end would stop them, so this one is stopped explicitly.
    engine::SharedRoutines::StopAll();
    EXPECT_FALSE(shared.IsRunning());
}

TEST_F(RoutineTest, DisablingTheComponentAloneKeepsItsRoutines) {
    Strings log;
    auto* host = engine::SceneObject::Create("host")->AddComponent<Host>();
    auto owned = host->StartRoutine(Steps(&log, "owned", 3));
    // Only the component is switched off and its object stays active, which is not enough to stop
    // a routine.
    host->SetEnabled(false);
    runtime().RunFrames(1);
    EXPECT_TRUE(owned.IsRunning());
}

TEST_F(RoutineTest, DestroyingTheOwnerStopsItsRoutines) {
    Strings log;
    auto* object = engine::SceneObject::Create("host");
    auto owned = object->AddComponent<Host>()->StartRoutine(Steps(&log, "owned", 3));
    // The handle outlives the object and can still be asked; it answers that nothing is running.
    engine::DestroyImmediate(object);
    EXPECT_FALSE(owned.IsRunning());
    runtime().RunFrames(3);
    EXPECT_EQ(log, (Strings{"owned.0"}));
}

TEST_F(RoutineTest, SecondsFollowTheTimeScaleAndRealSecondsDoNot) {
    // With frames of 0.25 s a wait of 1 s takes 4 frames at scale 1, 2 frames at scale 2 and 8
    // frames at scale 0.5.
    runtime().SetFixedDelta(0.25f);
    struct Case {
        float timeScale;
        int64_t scaledFrame;  // frame at which a 1 s scaled wait ends; -1 never
        int64_t realFrame;
    };
    for (Case c : {Case{1, 4, 4}, Case{2, 2, 4}, Case{0.5f, 8, 4}, Case{0, -1, 4}}) {
        // Clears any wait left over from the previous pass, since it would point at that pass's
        // local variables.
        engine::SharedRoutines::StopAll();
        engine::Time::SetTimeScale(c.timeScale);
        // The frame count runs on from case to case, so the results are taken relative to this
        // start.
        int64_t start = engine::Time::frameCount();
        int64_t scaledDone = -1, realDone = -1;
        engine::SharedRoutines::Start(WaitScaled(&scaledDone, 1.0f));
        engine::SharedRoutines::Start(WaitReal(&realDone, 1.0f));
        // Longer than the slowest wait that ends, 8 frames, so a -1 after this means the wait did
        // not end.
        runtime().RunFrames(12);
        EXPECT_EQ(scaledDone < 0 ? -1 : scaledDone - start, c.scaledFrame) << "time scale " << c.timeScale;
        EXPECT_EQ(realDone - start, c.realFrame) << "time scale " << c.timeScale;
    }
}

engine::Routine Child(Strings* log) {
    log->push_back("child.begin");
    co_await engine::NextFrame{};
    log->push_back("child.end");
}

// Awaiting a Child runs it as part of this routine: the child starts at once, and the parent goes
// on when the child has ended.
engine::Routine Parent(Strings* log) {
    log->push_back("parent.begin");
    co_await Child(log);
    log->push_back("parent.after-child");
    co_await Child(log);
    log->push_back("parent.end");
}

TEST_F(RoutineTest, NestedRoutinesRunInsideTheirParent) {
    Strings log;
    auto handle = engine::SharedRoutines::Start(Parent(&log));
    EXPECT_EQ(log, (Strings{"parent.begin", "child.begin"}));
    runtime().RunFrames(1);
    // All of this happens in one frame: the first child ends, the parent continues and the second
    // child runs to its own wait. Nesting costs no extra frame.
    EXPECT_EQ(log, (Strings{"parent.begin", "child.begin", "child.end", "parent.after-child", "child.begin"}));
    runtime().RunFrames(1);
    EXPECT_EQ(log.back(), "parent.end");
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, StoppingAParentDestroysItsNestedChild) {
    Strings log;
    auto handle = engine::SharedRoutines::Start(Parent(&log));
    // The parent is suspended inside the child here, so stopping it must take the child along;
    // otherwise "child.end" would appear in the next frame.
    engine::SharedRoutines::Stop(handle);
    runtime().RunFrames(3);
    EXPECT_EQ(log, (Strings{"parent.begin", "child.begin"}));
}

// Logs the frame number at each resume, which shows whether a wait ended in the same frame or the
// one after.
engine::Routine EndOfFrameThenNext(Strings* log) {
    co_await engine::EndOfFrame{};
    log->push_back("end-of-frame " + std::to_string(engine::Time::frameCount()));
    co_await engine::NextFrame{};
    log->push_back("next " + std::to_string(engine::Time::frameCount()));
}

class StartsInUpdate : public engine::Component {
public:
    Strings* log = nullptr;
    void OnUpdate() override {
        // Frame 1 occurs once, so only one routine is started. The null check covers the time
        // before the test has set the log.
        if (log && engine::Time::frameCount() == 1) StartRoutine(EndOfFrameThenNext(log));
    }
};

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrame) {
    Strings log;
    engine::SceneObject::Create("s")->AddComponent<StartsInUpdate>()->log = &log;
    runtime().RunFrames(3);
    // The first wait ends in the frame that started it, and the next one ends in frame 2, not a
    // frame later.
    EXPECT_EQ(log, (Strings{"end-of-frame 1", "next 2"}));
}

engine::Routine WaitUntil(const bool* flag, int64_t* doneFrame) {
    // The lambda holds the pointer and not the value, so a change made by the test between frames
    // is seen.
    co_await engine::Until{[flag] { return *flag; }};
    *doneFrame = engine::Time::frameCount();
}

TEST_F(RoutineTest, UntilChecksOncePerFrame) {
    bool flag = false;
    int64_t done = -1;
    engine::SharedRoutines::Start(WaitUntil(&flag, &done));
    runtime().RunFrames(3);
    EXPECT_EQ(done, -1);
    // Three frames have passed, so the next check, and with it the end of the wait, falls in frame
    // 4.
    flag = true;
    runtime().RunFrames(1);
    EXPECT_EQ(done, 4);
}

engine::Routine Throws() {
    // Waits first so that the exception is raised while the scheduler resumes the routine and not
    // inside Start.
    co_await engine::NextFrame{};
    throw std::runtime_error("boom");
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineAndIsLogged) {
    engine::LogCapture capture;
    auto handle = engine::SharedRoutines::Start(Throws());
    // The exception does not leave RunFrames; it ends this routine and goes to the log.
    runtime().RunFrames(2);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(capture.Contains(engine::LogType::Exception, "Routine ended by an exception: boom"));
}

engine::Routine WaitsForHandle(engine::RoutineHandle other, Strings* log) {
    co_await other;
    log->push_back("other ended at " + std::to_string(engine::Time::frameCount()));
}

TEST_F(RoutineTest, AwaitingAStartedRoutineWaitsForItsEnd) {
    Strings log, ignored;
    // These steps go into a separate log, so the one compared below holds only the waiting
    // routine's line.
    auto first = engine::SharedRoutines::Start(Steps(&ignored, "x", 2));
    engine::SharedRoutines::Start(WaitsForHandle(first, &log));
    runtime().RunFrames(4);
    EXPECT_EQ(log, (Strings{"other ended at 2"}));  // checked after it, in the same pass
}

// Counts the frames it has waited and looks at the token before each wait. A cancelled task thus
// notices at its next resume and ends normally with -1, without an exception.
engine::Task<int> CountFrames(int frames, engine::CancellationToken token) {
    int counted = 0;
    while (counted < frames) {
        if (token.IsCancellationRequested()) co_return -1;
        co_await engine::NextFrame{};
        ++counted;
    }
    co_return counted;
}

// Takes the task by value; the copy refers to the same work, so the caller can still read the
// original's result.
engine::Task<int> Doubles(engine::Task<int> inner) {
    int value = co_await inner;
    co_return value * 2;
}

TEST_F(RoutineTest, TasksCompleteWithAValueOnTheUpdateStep) {
    engine::CancellationTokenSource source;
    auto task = CountFrames(3, source.Token());
    auto doubled = Doubles(task);
    EXPECT_FALSE(task.IsCompleted());
    runtime().RunFrames(3);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), 3);
    // Allows one more frame for the outer task to pick up the inner result, 3, and double it to 6.
    runtime().RunFrames(1);
    ASSERT_TRUE(doubled.IsCompleted());
    EXPECT_EQ(doubled.Result(), 6);

    // Shared routines stopping does not touch tasks; a cancelled token ends this one early.
    auto cancelled = CountFrames(100, source.Token());
    engine::SharedRoutines::StopAll();
    source.Cancel();
    // Two of the 100 frames are enough: the task wakes, sees the cancelled token and returns.
    runtime().RunFrames(2);
    ASSERT_TRUE(cancelled.IsCompleted());
    EXPECT_EQ(cancelled.Result(), -1);
}

// Fails only after a wait, so the error arises during a frame and has to be kept in the task.
engine::Task<int> Fails() {
    co_await engine::NextFrame{};
    throw std::runtime_error("task failed");
}

TEST_F(RoutineTest, AFaultedTaskRethrowsFromResult) {
    auto task = Fails();
    runtime().RunFrames(2);
    ASSERT_TRUE(task.IsFaulted());
    // Running the frames did not throw; the stored exception comes out when the result is asked
    // for.
    EXPECT_THROW(task.Result(), std::runtime_error);
}

// Has no wait, so the whole body runs inside the call.
engine::Task<> Immediate(bool* ran) {
    *ran = true;
    co_return;
}

TEST_F(RoutineTest, ATaskThatNeverSuspendsIsCompleteAtOnce) {
    bool ran = false;
    auto task = Immediate(&ran);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(task.IsCompleted());
    runtime().RunFrames(1);
    // A task that finished at once must leave nothing behind for the scheduler to resume.
    EXPECT_EQ(engine::Scheduler::Get().RunningCount(), 0);
}

}  // namespace
