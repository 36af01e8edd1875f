// A handle to one operation of the asset catalogue (an asset, list, location, scene or instance
// load): done, valid, status, progress and result, a completed-callback and co_await.
//
// Every handle that an operation hands out shares one reference count. Addressables::Release drops
// it; when it reaches zero the operation ends, lets go of what it loaded, and every copy of the
// handle reads as invalid. An invalid handle reads as done with no result, so nothing waits on it
// for ever:
//
//   Routine ShowIcon(Ref<Image> image) {
//       auto handle = Addressables::LoadAssetAsync<SpriteAtlas>("icons");
//       std::shared_ptr<SpriteAtlas> atlas = co_await handle;   // null when the load failed
//       ...
//       Addressables::Release(handle);
//   }
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

enum class AsyncOperationStatus { None, Succeeded, Failed };

class Addressables;

namespace detail {

// The state every handle of one operation shares. Owned by its handles and by the work that runs
// it; `released` says the reference count reached zero.
struct OperationState {
    virtual ~OperationState() = default;
    virtual void ClearResult() {}

    int refCount = 1;
    bool released = false;
    bool done = false;
    AsyncOperationStatus status = AsyncOperationStatus::None;
    std::string error;
    float progress = 0;
    std::function<float()> progressSource;  // for operations made of others (a chain)
    std::vector<std::function<void()>> completed;
    std::vector<std::function<void()>> onRelease;  // let go of assets, dependencies, instances
    uint32_t catalogueGeneration = 0;              // the catalogue's life the operation belongs to
};

template <class T>
struct TypedOperationState : OperationState {
    T result{};
    void ClearResult() override { result = T{}; }
};

}  // namespace detail

template <class T = void>
class AsyncOperationHandle;

// The untyped handle: what every typed handle converts to, and what bookkeeping stores.
template <>
class AsyncOperationHandle<void> {
public:
    AsyncOperationHandle() = default;

    bool IsValid() const { return _state && !_state->released; }
    // True when the operation finished, and for an invalid handle.
    bool IsDone() const { return !IsValid() || _state->done; }
    AsyncOperationStatus Status() const { return IsValid() ? _state->status : AsyncOperationStatus::None; }
    bool Succeeded() const { return Status() == AsyncOperationStatus::Succeeded; }
    // 0 to 1 while running; 1 once done and for an invalid handle.
    float PercentComplete() const {
        if (IsDone()) return 1.0f;
        return _state->progressSource ? _state->progressSource() : _state->progress;
    }
    // Why the operation failed; empty otherwise.
    const std::string& OperationException() const {
        static const std::string none;
        return IsValid() ? _state->error : none;
    }

    // Called once when the operation completes; at once when it already has. Never called for an
    // operation released before it completed.
    void Completed(std::function<void(AsyncOperationHandle<>)> callback) const {
        if (!IsValid()) return;
        if (_state->done) {
            callback(*this);
            return;
        }
        // Weak: the state must not own a handle to itself.
        _state->completed.push_back([callback = std::move(callback), weak = std::weak_ptr(_state)] {
            if (auto state = weak.lock()) callback(AsyncOperationHandle<>(std::move(state)));
        });
    }

    // Two handles are equal when they name the same operation.
    bool operator==(const AsyncOperationHandle<>& other) const { return _state == other._state; }

    static bool Done(const AsyncOperationHandle<>& h) { return h.IsDone(); }
    PollAwaiter<AsyncOperationHandle<>> operator co_await() const& { return {this, &Done}; }

protected:
    friend class Addressables;
    explicit AsyncOperationHandle(std::shared_ptr<detail::OperationState> state) : _state(std::move(state)) {}
    std::shared_ptr<detail::OperationState> _state;
};

template <class T>
class AsyncOperationHandle : public AsyncOperationHandle<void> {
public:
    AsyncOperationHandle() = default;

    // The result of a completed, valid operation; a default value otherwise.
    const T& Result() const {
        static const T none{};
        if (!IsValid() || !_state->done) return none;
        return static_cast<const detail::TypedOperationState<T>&>(*_state).result;
    }

    void Completed(std::function<void(AsyncOperationHandle<T>)> callback) const {
        if (!IsValid()) return;
        if (_state->done) {
            callback(*this);
            return;
        }
        _state->completed.push_back([callback = std::move(callback), weak = std::weak_ptr(_state)] {
            if (auto state = weak.lock())
                callback(AsyncOperationHandle<T>(std::static_pointer_cast<detail::TypedOperationState<T>>(state)));
        });
    }

    static bool Done(const AsyncOperationHandle<T>& h) { return h.IsDone(); }
    // Waits until the operation is done (or released) and gives its result.
    auto operator co_await() const& {
        struct Awaiter : PollAwaiter<AsyncOperationHandle<T>> {
            T await_resume() const { return this->context->Result(); }
        };
        return Awaiter{{this, &Done}};
    }

private:
    friend class Addressables;
    explicit AsyncOperationHandle(std::shared_ptr<detail::TypedOperationState<T>> state)
        : AsyncOperationHandle<void>(std::move(state)) {}
};

}  // namespace engine
