// Making, switching and dropping contexts.
#include "engine/core/Context.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace engine {
Context* Context::_current = nullptr;

Context::Context() : _previous(_current), _serial(NextSerial()) { _current = this; }

Context::~Context() {
    Context* const outer = _current;
    _current = this;
    _tearingDown = true;
    // A hook may add hooks (an object destroyed during teardown that registers one): index walk.
    while (!_teardown.empty()) {
        auto hook = std::move(_teardown.back());
        _teardown.pop_back();
        hook();
    }
    // Freeing one piece of state may make or touch another; whatever is made now is freed too.
    while (!_made.empty()) {
        const Made made = _made.back();
        _made.pop_back();
        made.destroy(Lookup(made.number));
        // Looked up again: freeing may have made state and grown the overflow.
        (made.number < kInlineCells ? _cells[made.number] : _overflow[made.number - kInlineCells]) = nullptr;
    }
    // Dropped while current: the context before it is current again; otherwise the current one stays.
    _current = outer == this ? _previous : outer;
}

void Context::NoCurrent() {
    std::fputs("engine: no engine context is current (a platform or a test makes one first)\n", stderr);
    std::abort();
}

Context::Scope::Scope(Context& context) : _previous(_current) { _current = &context; }
Context::Scope::~Scope() { _current = _previous; }

uint32_t Context::Number(std::atomic<uint32_t>& number, std::atomic<uint32_t>& cell) {
    static std::atomic<uint32_t> next{1};
    const uint32_t fresh = next++;
    uint32_t given = 0;
    // Two threads meeting the type at once: the first to store wins, the other's number goes unused.
    if (number.compare_exchange_strong(given, fresh, std::memory_order_acq_rel)) given = fresh;
    cell.store(given < kInlineCells ? given : 0, std::memory_order_release);
    return given;
}

uint32_t Context::NextSerial() {
    static std::atomic<uint32_t> next{1};
    return next++;
}

void* Context::Lookup(uint32_t number) const {
    if (number < kInlineCells) return _cells[number];
    const size_t past = number - kInlineCells;
    return past < _overflow.size() ? _overflow[past] : nullptr;
}

void* Context::Make(uint32_t number, void* (*create)(), void (*destroy)(void*)) {
    // Made before it is stored: a constructor that asks for other state may grow the overflow.
    void* object = create();
    if (number < kInlineCells) {
        _cells[number] = object;
    } else {
        if (number - kInlineCells >= _overflow.size()) _overflow.resize(number - kInlineCells + 1);
        _overflow[number - kInlineCells] = object;
    }
    _made.push_back({number, destroy});
    return object;
}

void Context::OnTeardown(std::function<void()> hook) { _teardown.push_back(std::move(hook)); }

}  // namespace engine
