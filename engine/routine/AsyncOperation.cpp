// Completion of an asynchronous operation.
#include "engine/routine/AsyncOperation.h"

namespace engine {

// Runs callbacks on completion, or immediately for latecomers; repeated Complete calls do nothing.
void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
    if (_done)
        callback(*this);
    else
        _completed.push_back(std::move(callback));
}

void AsyncOperation::Complete() {
    if (_done) return;
    _done = true;
    _progress = 1;
    // Moved out first, so the loop walks a list that callbacks cannot change.
    auto callbacks = std::move(_completed);
    for (auto& callback : callbacks) callback(*this);
}

}  // namespace engine
