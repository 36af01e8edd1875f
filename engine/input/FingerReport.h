// One kind of finger report (tap, down, update, up) and the code listening to it. A listener is
// either a member function of an object, whose (object, method) pair is its identity so the same
// pair removes it, or a function with the id Add returned. Listeners run in the order they were
// added; adding or removing during a report is safe (an added listener hears the next report).
#pragma once

#include <array>
#include <cstring>
#include <deque>
#include <functional>

#include "engine/input/Finger.h"

namespace engine {

class FingerReport {
public:
    using Handler = std::function<void(const Finger&)>;

    // Returns an id (never 0) for Remove.
    int Add(Handler handler);
    void Remove(int id);

    // Adding the same pair twice keeps one listener.
    template <class T>
    void Add(T* owner, void (T::*method)(const Finger&)) {
        const MethodKey key = KeyOf(method);
        if (Find(owner, key) >= 0) return;
        Insert(owner, key, [owner, method](const Finger& f) { (owner->*method)(f); });
    }
    template <class T>
    void Remove(T* owner, void (T::*method)(const Finger&)) {
        RemoveAt(Find(owner, KeyOf(method)));
    }

    void Send(const Finger& finger);
    size_t count() const;
    void Clear();

private:
    using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;

    template <class M>
    static MethodKey KeyOf(M method) {
        static_assert(sizeof(M) <= sizeof(MethodKey), "member function pointer larger than expected");
        MethodKey key{};
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    struct Entry {
        int id = 0;  // 0 once removed
        const void* owner = nullptr;
        MethodKey method{};
        Handler handler;
    };

    int Find(const void* owner, const MethodKey& method) const;
    void Insert(const void* owner, const MethodKey& method, Handler handler);
    void RemoveAt(int slot);

    // A deque keeps entries in place when a listener adds another while it runs.
    std::deque<Entry> _entries;
    int _nextId = 1;
    int _sending = 0;  // nesting depth of Send; removal only compacts at depth 0
};

}  // namespace engine
