// Registration, with the reset that gives every fresh world an empty registry.
#include "framework/core/Orvo.h"

#include <algorithm>

#include "engine/core/Context.h"
#include "framework/core/DuplicateSystemError.h"

namespace orvo {

void Orvo::Register(const void* key, void* system, engine::ObjectId id, const std::string& typeName,
                    int executionOrder) {
    // typeName is TypeName<T>(), a string that lives as long as the process.
    if (!Systems().try_emplace(key, Entry{system, id, &typeName, executionOrder}).second)
        throw DuplicateSystemError(typeName);
    if (!IsShuttingDown() && !HasInstance()) Instance();
}

std::vector<Orvo::LiveSystem> Orvo::LiveSystems() {
    std::vector<LiveSystem> live;
    for (const auto& [key, entry] : Systems())
        if (engine::Object::Find(entry.id)) live.push_back({*entry.typeName, entry.executionOrder});
    std::sort(live.begin(), live.end(), [](const LiveSystem& a, const LiveSystem& b) {
        return a.executionOrder != b.executionOrder ? a.executionOrder < b.executionOrder : a.typeName < b.typeName;
    });
    return live;
}

}  // namespace orvo
