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
        const size_t index = _made.back();
        _made.pop_back();
        Slot slot = _slots[index];
        slot.destroy(slot.object);
        _slots[index] = {};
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

size_t Context::NextTypeIndex() {
    static std::atomic<size_t> next{0};
    return next++;
}

uint32_t Context::NextSerial() {
    static std::atomic<uint32_t> next{1};
    return next++;
}

void* Context::Make(size_t index, void* (*create)(), void (*destroy)(void*)) {
    if (index >= _slots.size()) _slots.resize(index + 1);
    // Made before it is stored: a constructor that asks for other state may grow the table.
    void* object = create();
    _slots[index] = {object, destroy};
    _made.push_back(index);
    return object;
}

void Context::OnTeardown(std::function<void()> hook) { _teardown.push_back(std::move(hook)); }

}  // namespace engine
