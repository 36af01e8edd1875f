// The progress of work that finishes on a later frame (a scene load or unload, an asset load).
#pragma once

#include <functional>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class AsyncOperation {
public:
    bool isDone() const { return _done; }
    float progress() const { return _progress; }

    // Called once when the operation completes (at once when it already has).
    void OnCompleted(std::function<void(AsyncOperation&)> callback);

    // For the code that performs the work.
    void SetProgress(float progress) { _progress = progress; }
    void Complete();

    static bool Done(const AsyncOperation& op) { return op._done; }
    PollAwaiter<AsyncOperation> operator co_await() const& { return {this, &Done}; }

private:
    bool _done = false;
    float _progress = 0;
    std::vector<std::function<void(AsyncOperation&)>> _completed;
};

}  // namespace engine
