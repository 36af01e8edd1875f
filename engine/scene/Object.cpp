// The handle table behind Ref.
#include "engine/scene/Object.h"

#include <vector>

#include "engine/core/Context.h"

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct HandleTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never handed out
    std::vector<uint32_t> freeSlots;
    size_t live = 0;
};

HandleTable& Table() { return ContextState<HandleTable>(); }

}  // namespace

Object::Object() {
    auto& t = Table();
    uint32_t index;
    if (!t.freeSlots.empty()) {
        index = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    t.slots[index].object = this;
    _id = {index, t.slots[index].generation};
    ++t.live;
}

Object::~Object() { ReleaseHandle(); }

void Object::ReleaseHandle() {
    if (!_id) return;
    auto& t = Table();
    // An object freed after its context's table (state freed at the context's end) finds a new one.
    if (_id.index >= t.slots.size()) {
        _id = {};
        return;
    }
    auto& slot = t.slots[_id.index];
    slot.object = nullptr;
    if (++slot.generation == 0) slot.generation = 1;
    t.freeSlots.push_back(_id.index);
    --t.live;
    _id = {};
}

Object* Object::Find(ObjectId id) {
    if (!id) return nullptr;
    auto& t = Table();
    if (id.index >= t.slots.size()) return nullptr;
    const auto& slot = t.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

size_t Object::LiveCount() { return Table().live; }

}  // namespace engine
