// Listener lists that survive changes made by their own listeners.
#include "engine/input/FingerReport.h"

#include <algorithm>

namespace engine {

// Keeps listeners in the order they were added and calls them from Send. While a Send runs, a
// removal only sets the entry's id to 0, so the indices of the running loops stay valid; the
// outermost Send erases those entries when it finishes.
int FingerReport::Add(Handler handler) {
    Insert(nullptr, MethodKey{}, std::move(handler));
    return _entries.back().id;
}

void FingerReport::Remove(int id) {
    if (id == 0) return;
    for (size_t i = 0; i < _entries.size(); ++i)
        if (_entries[i].id == id) return RemoveAt(static_cast<int>(i));
}

int FingerReport::Find(const void* owner, const MethodKey& method) const {
    for (size_t i = 0; i < _entries.size(); ++i) {
        const Entry& e = _entries[i];
        // Listeners added by id are stored with a null owner, so a null owner must not match here.
        if (e.id != 0 && e.owner == owner && owner != nullptr && e.method == method) return static_cast<int>(i);
    }
    return -1;
}

void FingerReport::Insert(const void* owner, const MethodKey& method, Handler handler) {
    _entries.push_back({_nextId++, owner, method, std::move(handler)});
}

void FingerReport::RemoveAt(int slot) {
    if (slot < 0) return;
    if (_sending > 0) {
        // The report walking the list keeps its indices; the slot is skipped and dropped later.
        _entries[static_cast<size_t>(slot)].id = 0;
        return;
    }
    _entries.erase(_entries.begin() + slot);
}

void FingerReport::Send(const Finger& finger) {
    ++_sending;
    // Fixed before the first call, so entries appended by a handler lie outside this loop.
    const size_t count = _entries.size();
    try {
        for (size_t i = 0; i < count; ++i) {
            if (_entries[i].id != 0) _entries[i].handler(finger);
        }
    } catch (...) {
        // Without this the depth would never return to 0 and removed entries would pile up; those
        // marked so far wait for a later Send to erase them.
        --_sending;
        throw;
    }
    if (--_sending == 0) std::erase_if(_entries, [](const Entry& e) { return e.id == 0; });
}

size_t FingerReport::count() const {
    return static_cast<size_t>(
        std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.id != 0; }));
}

void FingerReport::Clear() {
    if (_sending > 0) {
        for (Entry& e : _entries) e.id = 0;
        return;
    }
    _entries.clear();
}

}  // namespace engine
