// The table behind object ids: one slot per id index, its generation moving on when the object
// dies. In a header so that a liveness check (Object::Find) inlines into the hot paths.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Object;

struct HandleTable {
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    std::vector<Slot> slots{Slot{}};  // slot 0 is never handed out
    std::vector<uint32_t> freeSlots;
    size_t live = 0;

    // The live object behind {index, generation}, or null.
    Object* Find(uint32_t index, uint32_t generation) const {
        if (generation == 0 || index >= slots.size()) return nullptr;
        const Slot& slot = slots[index];
        return slot.generation == generation ? slot.object : nullptr;
    }
};

}  // namespace engine
