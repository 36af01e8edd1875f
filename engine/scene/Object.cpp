// The handle table behind Ref.
#include "engine/scene/Object.h"

#include <vector>

#include "engine/core/Context.h"

namespace engine {
namespace {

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

size_t Object::LiveCount() { return Table().live; }

}  // namespace engine
