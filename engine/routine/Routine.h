// Resumable routines as C++20 coroutines. A Routine is started on a component or on the shared
// scheduler, and its first step runs inside the start call; it then waits on one awaitable at a
// time, resumed by the frame loop:
//
//   Routine Blink(Ref<Image> image, int times) {        // parameters by value
//       for (int i = 0; i < times; ++i) {
//           co_await Seconds{0.5f};                      // scaled time
//           if (!image) co_return;                       // the target may be gone meanwhile
//           image->SetEnabled(!image->enabled());
//       }
//   }
//   component.StartRoutine(Blink(image, 3));
//
// Write routines as member or free functions; a capturing lambda coroutine dangles.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class AsyncOperation;
class RoutineOwner;

struct NextFrame {};
struct EndOfFrame {};
struct Seconds {
    float seconds;
};  // scaled time: never ends at time scale 0
struct RealSeconds {
    float seconds;
};  // real time, whatever the time scale
struct Until {
    std::function<bool()> predicate;
};  // checked once per frame after OnUpdate

namespace detail {

enum class WaitKind : uint8_t { None, NextFrame, EndOfFrame, ScaledTime, RealTime, Poll };

// One running top-level routine or task: the frame it owns and what it waits for now.
struct RoutineRoot {
    std::coroutine_handle<> top;
    std::coroutine_handle<> current;  // the innermost routine, the one suspended
    WaitKind wait = WaitKind::None;
    int64_t sinceFrame = 0;
    double until = 0;
    bool (*poll)(const void*) = nullptr;
    const void* pollContext = nullptr;
    RoutineOwner* owner = nullptr;  // null: the shared scheduler, or a task
    bool isTask = false;
    bool running = false;  // inside resume: stopping must wait for the next suspension
    bool stopRequested = false;
    bool finished = false;
    uint32_t generation = 1;
    uint32_t index = 0;
};

void SetWait(RoutineRoot* root, std::coroutine_handle<> h, WaitKind kind, double until = 0);
void SetPoll(RoutineRoot* root, std::coroutine_handle<> h, bool (*poll)(const void*), const void* context);
// Logs an exception that ended a routine; the routine ends, the frame loop goes on.
void ReportRoutineException(std::exception_ptr exception);

// Frames of routines come from free lists by size, so starting a routine allocates only while the
// lists warm up.
void* AllocateFrame(size_t size);
void FreeFrame(void* frame, size_t size);

struct PromiseBase {
    RoutineRoot* root = nullptr;
    std::coroutine_handle<> continuation;  // the routine awaiting this one
    std::exception_ptr exception;

    static void* operator new(size_t size) { return AllocateFrame(size); }
    static void operator delete(void* frame, size_t size) { FreeFrame(frame, size); }

    void unhandled_exception() { exception = std::current_exception(); }

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            auto& p = h.promise();
            if (p.continuation) return p.continuation;
            if (p.exception) ReportRoutineException(p.exception);
            if (p.root) p.root->finished = true;
            return std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };
};

template <class P>
RoutineRoot* RootOf(std::coroutine_handle<P> h) {
    return h.promise().root;
}

struct NextFrameAwaiter {
    bool await_ready() const { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        SetWait(RootOf(h), h, WaitKind::NextFrame);
    }
    void await_resume() const {}
};
struct EndOfFrameAwaiter {
    bool await_ready() const { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        SetWait(RootOf(h), h, WaitKind::EndOfFrame);
    }
    void await_resume() const {}
};
double ScaledNow();
double RealNow();
struct TimeAwaiter {
    WaitKind kind;
    float seconds;
    bool await_ready() const { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        SetWait(RootOf(h), h, kind, (kind == WaitKind::ScaledTime ? ScaledNow() : RealNow()) + seconds);
    }
    void await_resume() const {}
};
struct UntilAwaiter {
    std::function<bool()> predicate;
    bool await_ready() const { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        SetPoll(
            RootOf(h), h, [](const void* c) { return (*static_cast<const std::function<bool()>*>(c))(); }, &predicate);
    }
    void await_resume() const {}
};

}  // namespace detail

inline detail::NextFrameAwaiter operator co_await(NextFrame) { return {}; }
inline detail::EndOfFrameAwaiter operator co_await(EndOfFrame) { return {}; }
inline detail::TimeAwaiter operator co_await(Seconds s) { return {detail::WaitKind::ScaledTime, s.seconds}; }
inline detail::TimeAwaiter operator co_await(RealSeconds s) { return {detail::WaitKind::RealTime, s.seconds}; }
inline detail::UntilAwaiter operator co_await(Until u) { return {std::move(u.predicate)}; }

// Waits, once per frame, until ready(context) holds. Other modules build their awaitables on it
// (a tween's completion, a loading operation).
template <class Context>
struct PollAwaiter {
    const Context* context;
    bool (*ready)(const Context&);
    bool await_ready() const { return ready(*context); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        detail::SetPoll(detail::RootOf(h), h, &Check, this);
    }
    void await_resume() const {}

private:
    static bool Check(const void* self) {
        auto* awaiter = static_cast<const PollAwaiter*>(self);
        return awaiter->ready(*awaiter->context);
    }
};

class Routine {
public:
    struct promise_type : detail::PromiseBase {
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    ~Routine() {
        if (_handle) _handle.destroy();
    }

    bool IsValid() const { return static_cast<bool>(_handle); }
    Handle Release() { return std::exchange(_handle, {}); }

    // Awaiting a routine runs it inside the awaiting one: its first step at once, and the awaiting
    // routine goes on when it ends.
    struct Awaiter {
        Handle child;
        bool await_ready() const { return !child || child.done(); }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) {
            child.promise().root = parent.promise().root;
            child.promise().continuation = parent;
            return child;
        }
        void await_resume() const {
            if (child && child.promise().exception) std::rethrow_exception(child.promise().exception);
        }
    };
    Awaiter operator co_await() const& { return {_handle}; }

private:
    Handle _handle;
};

// Names a started routine; reads as not running once it ended or was stopped.
struct RoutineHandle {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    bool operator==(const RoutineHandle&) const = default;
};

inline bool RoutineHandleDone(const RoutineHandle& h) { return !h.IsRunning(); }
// Waits until a started routine ends.
inline PollAwaiter<RoutineHandle> operator co_await(const RoutineHandle& h) { return {&h, &RoutineHandleDone}; }

}  // namespace engine
