// Making, switching and dropping contexts.
#include "engine/core/Context.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {
// The only process-wide pointer of the engine: which context the static API reads.
Context* current = nullptr;
}  // namespace

Context::Context() : _previous(current), _serial(NextSerial()) { current = this; }

Context::~Context() {
    Context* const outer = current;
    current = this;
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
    current = outer == this ? _previous : outer;
}

Context& Context::Current() {
    if (!current) {
        std::fputs("engine: no engine context is current (a platform or a test makes one first)\n", stderr);
        std::abort();
    }
    return *current;
}

Context* Context::TryCurrent() { return current; }

Context::Scope::Scope(Context& context) : _previous(current) { current = &context; }
Context::Scope::~Scope() { current = _previous; }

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
