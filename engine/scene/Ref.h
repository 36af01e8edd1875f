// A weak handle to a scene object or component: cheap to copy, null once the target is destroyed,
// checked on every use.
#pragma once

#include <cassert>
#include <cstddef>

#include "engine/scene/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _id(target ? static_cast<const Object*>(target)->objectId() : ObjectId{}) {}

    T* Get() const { return static_cast<T*>(Object::Find(_id)); }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const {
        T* target = Get();
        assert(target && "Ref used after its target was destroyed");
        return target;
    }
    T& operator*() const { return *operator->(); }

    ObjectId id() const { return _id; }
    void Reset() { _id = {}; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    ObjectId _id;
};

}  // namespace engine
