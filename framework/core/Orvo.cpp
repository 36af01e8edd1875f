// Registration's out-of-line steps: the refusal of a second entry and the listing of live systems.
#include "framework/core/Orvo.h"

#include <algorithm>

#include "engine/core/Context.h"
#include "framework/core/DuplicateSystemError.h"

namespace orvo {

void Orvo::ThrowDuplicate(const std::string& typeName) { throw DuplicateSystemError(typeName); }

void Orvo::Registered(const void* slot, engine::ObjectId id, const std::string& typeName, int executionOrder) {
    Entries().push_back({slot, id, &typeName, executionOrder});
    if (!IsShuttingDown() && !HasInstance()) Instance();
}

void Orvo::Unregistered(const void* slot) {
    std::erase_if(Entries(), [slot](const Entry& entry) { return entry.slot == slot; });
}

std::vector<Orvo::LiveSystem> Orvo::LiveSystems() {
    std::vector<LiveSystem> live;
    for (const Entry& entry : Entries())
        if (engine::Object::Find(entry.id)) live.push_back({*entry.typeName, entry.executionOrder});
    std::sort(live.begin(), live.end(), [](const LiveSystem& a, const LiveSystem& b) {
        return a.executionOrder != b.executionOrder ? a.executionOrder < b.executionOrder : a.typeName < b.typeName;
    });
    return live;
}

}  // namespace orvo
