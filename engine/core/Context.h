// The engine context: every piece of the process's state (objects, scenes, time, routines, tweens,
// physics, audio, input, preferences, application facts, and whatever the layers above keep) lives
// in one context that the platform creates and drops. The engine's static API reads the current one.
// Handles (Ref, routine and tween handles) belong to the context that made them: keep none across.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Context {
public:
    // A new context becomes the current one until it is dropped (the one before it is current again).
    Context();
    // Runs the teardown hooks, newest first, while every piece of state is still alive (scenes unload
    // and their objects' destruction hooks run here); then frees the state, newest first.
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // The current context. Calling into the engine with none is a programming error. Inline: every
    // registry's accessor starts here, on the hottest paths there are.
    [[gnu::always_inline]] static Context& Current() {
        if (!_current) [[unlikely]]
            NoCurrent();
        return *_current;
    }
    static Context* TryCurrent() { return _current; }

    // Makes another context current for a scope (a solver or a bot beside the game), then restores.
    class Scope {
    public:
        explicit Scope(Context& context);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Context* _previous;
    };

    // This context's state of type T, default-constructed on first use.
    template <class T>
    [[gnu::always_inline]] T& Get() {
        const size_t index = TypeIndex<T>();
        if (index < _slots.size() && _slots[index].object) [[likely]]
            return *static_cast<T*>(_slots[index].object);
        return MakeState<T>(index);
    }
    // The state of type T when it has been made, null otherwise.
    template <class T>
    T* Find() const {
        const size_t index = TypeIndex<T>();
        return index < _slots.size() ? static_cast<T*>(_slots[index].object) : nullptr;
    }

    // A number no other context of this process has had: lets what outlives a context (a handle
    // kept by a caller) tell that it came from an earlier one.
    uint32_t serial() const { return _serial; }

    // A hook that runs first when the context is dropped.
    void OnTeardown(std::function<void()> hook);
    bool IsTearingDown() const { return _tearingDown; }

private:
    struct Slot {
        void* object = nullptr;
        void (*destroy)(void*) = nullptr;
    };

    // One small number per state type, the same in every context of the process.
    template <class T>
    static size_t TypeIndex() {
        static const size_t index = NextTypeIndex();
        return index;
    }
    static size_t NextTypeIndex();
    [[noreturn]] static void NoCurrent();
    // The only process-wide pointer of the engine: which context the static API reads.
    static Context* _current;
    static uint32_t NextSerial();
    void* Make(size_t index, void* (*create)(), void (*destroy)(void*));
    // Out of line, so that Get stays small enough to inline into every registry's accessor.
    template <class T>
    [[gnu::noinline]] T& MakeState(size_t index) {
        return *static_cast<T*>(Make(
            index, [] { return static_cast<void*>(new T()); }, [](void* p) { delete static_cast<T*>(p); }));
    }

    std::vector<Slot> _slots;
    std::vector<size_t> _made;  // slot indices in the order they were made
    std::vector<std::function<void()>> _teardown;
    bool _tearingDown = false;
    Context* _previous = nullptr;
    uint32_t _serial;
};

// This context's state of type T (`ContextState<Scheduler>()`), the shorthand every registry uses.
template <class T>
[[gnu::always_inline]] inline T& ContextState() {
    return Context::Current().Get<T>();
}

}  // namespace engine
