// The engine context: every piece of the process's state (objects, scenes, time, routines, tweens,
// physics, audio, input, preferences, application facts, and whatever the layers above keep) lives
// in one context that the platform creates and drops. The engine's static API reads the current one.
// Handles (Ref, routine and tween handles) belong to the context that made them: keep none across.
#pragma once

#include <atomic>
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

    // This context's state of type T, default-constructed on first use. A hit is one read of the
    // type's cell, so a registry's accessor costs no more than a static would.
    template <class T>
    [[gnu::always_inline]] T& Get() {
        if (void* object = _cells[TypeCell<T>::cell.load(std::memory_order_relaxed)]) [[likely]]
            return *static_cast<T*>(object);
        return MakeState<T>();
    }
    // The state of type T when it has been made, null otherwise.
    template <class T>
    T* Find() const {
        const uint32_t number = TypeCell<T>::number.load(std::memory_order_acquire);
        return number == 0 ? nullptr : static_cast<T*>(Lookup(number));
    }

    // A number no other context of this process has had: lets what outlives a context (a handle
    // kept by a caller) tell that it came from an earlier one.
    uint32_t serial() const { return _serial; }

    // A hook that runs first when the context is dropped.
    void OnTeardown(std::function<void()> hook);
    bool IsTearingDown() const { return _tearingDown; }

private:
    // State of the types numbered below this sits in the context itself (_cells); the rest, past what
    // the program has, in _overflow. Either way a type's state is found by its number.
    static constexpr uint32_t kInlineCells = 512;

    // One number per state type, the same in every context of the process, given at its first use
    // in any context (0 until then). cell is the number when it has a cell in _cells, else 0: cell
    // 0 is never given, so a type yet unnumbered or numbered past the table reads null there and
    // takes the slow path. Atomic so that two threads meeting a type first agree on its number.
    template <class T>
    struct TypeCell {
        static inline std::atomic<uint32_t> number{0};
        static inline std::atomic<uint32_t> cell{0};
    };
    template <class T>
    static uint32_t NumberOf() {
        const uint32_t number = TypeCell<T>::number.load(std::memory_order_acquire);
        return number != 0 ? number : Number(TypeCell<T>::number, TypeCell<T>::cell);
    }
    static uint32_t Number(std::atomic<uint32_t>& number, std::atomic<uint32_t>& cell);
    [[noreturn]] static void NoCurrent();
    // The only process-wide pointer of the engine: which context the static API reads.
    static Context* _current;
    static uint32_t NextSerial();

    void* Lookup(uint32_t number) const;
    void* Make(uint32_t number, void* (*create)(), void (*destroy)(void*));
    // Out of line, so that Get stays small enough to inline into every registry's accessor.
    template <class T>
    [[gnu::noinline]] T& MakeState() {
        const uint32_t number = NumberOf<T>();
        if (void* made = Lookup(number)) return *static_cast<T*>(made);  // a type past the table
        return *static_cast<T*>(Make(
            number, [] { return static_cast<void*>(new T()); }, [](void* p) { delete static_cast<T*>(p); }));
    }

    struct Made {
        uint32_t number;
        void (*destroy)(void*);
    };

    void* _cells[kInlineCells] = {};
    std::vector<void*> _overflow;  // by number − kInlineCells
    std::vector<Made> _made;       // in the order the state was made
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
