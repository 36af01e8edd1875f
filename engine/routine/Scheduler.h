// Runs every started routine and task: resumes each when what it waits for holds, in start order.
// Component-owned routines end with their owner; the shared scheduler's end when stopped.
#pragma once

#include <vector>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineOwner.h"

namespace engine {

class Scheduler {
public:
    static Scheduler& Get();
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    RoutineHandle Start(Routine routine, RoutineOwner* owner);
    void Stop(RoutineHandle handle);
    void StopOwnedBy(RoutineOwner* owner);
    void StopShared();
    bool IsRunning(RoutineHandle handle) const;
    int RunningCount() const;

    // Registers a task's coroutine, which runs until its first suspension inside this call.
    detail::RoutineRoot* AdoptTask(std::coroutine_handle<> task);

    // Frame phases: routines waiting for the next frame, seconds or a condition; then those waiting
    // for the end of the frame.
    void ResumeUpdate();
    void ResumeEndOfFrame();

    void Reset();

private:
    detail::RoutineRoot& NewRoot();
    void Resume(detail::RoutineRoot& root);
    void Finish(detail::RoutineRoot& root);
    bool Ready(const detail::RoutineRoot& root) const;
    void Compact();

    std::vector<detail::RoutineRoot*> _roots;  // owned; index = slot
    std::vector<uint32_t> _free;
    std::vector<uint32_t> _released;
    std::vector<uint32_t> _running;  // slots in start order; finished ones removed by Compact
};

// The routine runner no component owns; leaving the ready game state stops all of it.
class SharedRoutines {
public:
    static RoutineHandle Start(Routine routine) { return Scheduler::Get().Start(std::move(routine), nullptr); }
    static void Stop(RoutineHandle handle) { Scheduler::Get().Stop(handle); }
    static void StopAll() { Scheduler::Get().StopShared(); }
};

}  // namespace engine
