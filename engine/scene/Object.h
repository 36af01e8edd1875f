// Base of everything a Ref can point at: scene objects and components. Each live object holds a
// slot {index, generation} in one handle table; destroying the object frees the slot, so every Ref
// to it reads as null from then on.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Context.h"
#include "engine/scene/HandleTable.h"

namespace engine {

struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live object
    bool operator==(const ObjectId&) const = default;
    explicit operator bool() const { return generation != 0; }
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId objectId() const { return _id; }
    // False from the moment the object is destroyed, even while its memory waits for the frame's end.
    bool IsAlive() const { return static_cast<bool>(_id); }

    // The live object behind an id, or null.
    [[gnu::always_inline]] static Object* Find(ObjectId id) { return Handles().Find(id.index, id.generation); }
    // The current context's handle table, which lives as long as the context.
    static const HandleTable& Handles() { return ContextState<HandleTable>(); }
    static size_t LiveCount();

private:
    friend class World;
    // Called when the object is destroyed; the memory may live a little longer.
    void ReleaseHandle();

    ObjectId _id;
};

}  // namespace engine
