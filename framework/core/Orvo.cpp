// Registration, with the reset that gives every fresh world an empty registry.
#include "framework/core/Orvo.h"

#include "engine/core/Context.h"
#include "framework/core/DuplicateSystemError.h"

namespace orvo {

void Orvo::Register(const void* key, void* system, engine::ObjectId id, const std::string& typeName) {
    if (!Systems().try_emplace(key, Entry{system, id}).second) throw DuplicateSystemError(typeName);
    if (!IsShuttingDown() && !HasInstance()) Instance();
}

}  // namespace orvo
