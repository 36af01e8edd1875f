// What routines can belong to (a component): the scheduler keeps the owner's count of running
// routines, so stopping the routines of an owner that has none costs nothing.
#pragma once

namespace engine {

class RoutineOwner {
protected:
    RoutineOwner() = default;
    ~RoutineOwner() = default;  // owners are destroyed as what they are, never through this base

private:
    friend class Scheduler;
    int _routineCount = 0;
};

}  // namespace engine
