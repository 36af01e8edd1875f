// Asynchronous tasks as C++20 coroutines that return a value. A task starts running when it is
// called, is resumed on the frame loop's update step like a routine, and keeps running when its
// Task object is dropped. Cancellation is cooperative: the task's code reads its token.
#pragma once

#include <memory>
#include <optional>

#include "engine/routine/Routine.h"

namespace engine {

class CancellationToken {
public:
    CancellationToken() = default;
    bool IsCancellationRequested() const { return _flag && *_flag; }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<const bool> flag) : _flag(std::move(flag)) {}
    std::shared_ptr<const bool> _flag;
};

class CancellationTokenSource {
public:
    CancellationTokenSource() : _flag(std::make_shared<bool>(false)) {}
    void Cancel() { *_flag = true; }
    bool IsCancellationRequested() const { return *_flag; }
    CancellationToken Token() const { return CancellationToken(_flag); }

private:
    std::shared_ptr<bool> _flag;
};

namespace detail {
RoutineRoot* AdoptTask(std::coroutine_handle<> task);

template <class T>
struct TaskState {
    bool done = false;
    std::optional<T> value;
    std::exception_ptr exception;
};
template <>
struct TaskState<void> {
    bool done = false;
    std::exception_ptr exception;
};
}  // namespace detail

template <class T = void>
class Task {
public:
    using State = detail::TaskState<T>;

    struct PromiseStorage : detail::PromiseBase {
        std::shared_ptr<State> state = std::make_shared<State>();
        void unhandled_exception() {
            state->exception = std::current_exception();
            state->done = true;
        }
        // Registering happens in the initial suspension, so the first step runs inside the call.
        struct Adopt {
            bool await_ready() const noexcept { return false; }
            template <class P>
            bool await_suspend(std::coroutine_handle<P> h) noexcept {
                h.promise().root = detail::AdoptTask(h);
                return false;
            }
            void await_resume() const noexcept {}
        };
        Adopt initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
    };
    struct PromiseVoid : PromiseStorage {
        Task get_return_object() { return Task(this->state); }
        void return_void() { this->state->done = true; }
    };
    struct PromiseValue : PromiseStorage {
        Task get_return_object() { return Task(this->state); }
        template <class U>
        void return_value(U&& value) {
            this->state->value.emplace(std::forward<U>(value));
            this->state->done = true;
        }
    };
    using promise_type = std::conditional_t<std::is_void_v<T>, PromiseVoid, PromiseValue>;

    Task() = default;
    bool IsValid() const { return static_cast<bool>(_state); }
    bool IsCompleted() const { return _state && _state->done; }
    bool IsFaulted() const { return _state && _state->exception; }

    // The result of a completed task; rethrows what ended a faulted one.
    decltype(auto) Result() const {
        if (_state->exception) std::rethrow_exception(_state->exception);
        if constexpr (!std::is_void_v<T>) return *_state->value;
    }

    static bool Done(const Task& t) { return t.IsCompleted(); }
    // Another routine or task waits, once per frame, until this one completes.
    auto operator co_await() const& {
        struct Awaiter : PollAwaiter<Task> {
            decltype(auto) await_resume() const { return this->context->Result(); }
        };
        return Awaiter{{this, &Done}};
    }

private:
    explicit Task(std::shared_ptr<State> state) : _state(std::move(state)) {}
    std::shared_ptr<State> _state;
};

}  // namespace engine
