// A weak handle to a scene object or component: cheap to copy, null once the target is destroyed,
// checked on every use.
#pragma once

#include <cstddef>
#include <stdexcept>

#include "engine/core/Assert.h"
#include "engine/core/TypeName.h"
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
    // Reaching through an empty ref or one whose target is gone is a programming error: it asserts,
    // and where asserts are off it throws rather than hand out a null to dereference.
    T* operator->() const {
        T* target = Get();
        HOUSE_ASSERT(target, "Ref used without a live target");
        if (!target)
            throw std::logic_error("A Ref<" + TypeName<T>() + "> was used without a live target: it is empty or " +
                                   "its target was destroyed.");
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
