// Listeners of a UI control's notification (a button's click, a toggle's or slider's new value).
// A listener is a function with an id, or an (object, member function) pair whose identity lets the
// same pair remove it; a pair whose object is a destroyed scene object or component is skipped and
// dropped instead of being called.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/scene/Object.h"

namespace engine::ui {

struct ListenerId {
    uint32_t value = 0;  // 0 names no listener
    bool operator==(const ListenerId&) const = default;
    explicit operator bool() const { return value != 0; }
};

template <class... Args>
class ListenerList {
public:
    using Function = std::function<void(Args...)>;

    ListenerList() = default;
    // A control copied with its listeners would call them twice; listeners belong to one control.
    ListenerList(const ListenerList&) = delete;
    ListenerList& operator=(const ListenerList&) = delete;

    ListenerId AddListener(Function function) {
        if (!function) throw std::invalid_argument("AddListener: the listener is empty");
        Entry& e = _entries.emplace_back();
        e.id = ListenerId{_nextId++};
        e.function = std::move(function);
        return e.id;
    }

    // The pair (target, method) is the listener's identity for RemoveListener.
    template <class C>
    ListenerId AddListener(C* target, void (C::*method)(Args...)) {
        if (!target || !method) throw std::invalid_argument("AddListener: the target or method is null");
        Entry& e = _entries.emplace_back();
        e.id = ListenerId{_nextId++};
        e.target = target;
        e.method = MethodKey(method);
        if constexpr (std::is_base_of_v<Object, C>) e.objectId = static_cast<const Object*>(target)->objectId();
        e.function = [target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); };
        return e.id;
    }

    // Both return whether a listener was removed; a pair removes every entry made with it.
    bool RemoveListener(ListenerId id) {
        return RemoveIf([id](const Entry& e) { return e.id == id; });
    }
    template <class C>
    bool RemoveListener(C* target, void (C::*method)(Args...)) {
        auto key = MethodKey(method);
        const void* t = target;
        return RemoveIf([&](const Entry& e) { return e.target == t && e.method == key; });
    }
    void RemoveAllListeners() {
        RemoveIf([](const Entry&) { return true; });
    }

    int listenerCount() const {
        int n = 0;
        for (const Entry& e : _entries) n += e.removed ? 0 : 1;
        return n;
    }

    // Calls the listeners in the order they were added. A listener added during the call waits for
    // the next Invoke; one removed during the call is not called.
    void Invoke(Args... args) {
        const size_t count = _entries.size();
        ++_invoking;
        struct Guard {
            ListenerList* list;
            ~Guard() {
                if (--list->_invoking == 0) list->Compact();
            }
        } guard{this};
        for (size_t i = 0; i < count; ++i) {
            Entry& e = _entries[i];  // a deque: adding listeners meanwhile does not move it
            if (e.removed) continue;
            if (e.objectId && !Object::Find(e.objectId)) {
                e.removed = true;  // its object is gone
                continue;
            }
            e.function(args...);
        }
    }

private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;

    struct Entry {
        ListenerId id;
        Function function;
        const void* target = nullptr;
        Key method{};
        ObjectId objectId;
        // Marked rather than erased, so a listener can remove itself while it runs.
        bool removed = false;
    };

    template <class M>
    static Key MethodKey(M method) {
        static_assert(sizeof(M) <= sizeof(Key), "member function pointer larger than expected");
        Key key{};
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    template <class Pred>
    bool RemoveIf(Pred pred) {
        bool removed = false;
        for (Entry& e : _entries)
            if (!e.removed && pred(e)) {
                e.removed = true;
                removed = true;
            }
        if (_invoking == 0) Compact();
        return removed;
    }

    void Compact() {
        std::erase_if(_entries, [](const Entry& e) { return e.removed; });
    }

    std::deque<Entry> _entries;
    uint32_t _nextId = 1;
    int _invoking = 0;
};

}  // namespace engine::ui
