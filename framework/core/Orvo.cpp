// Registration's out-of-line steps: the refusal of a second entry and the count.
#include "framework/core/Orvo.h"

#include "engine/core/Context.h"
#include "framework/core/DuplicateSystemError.h"

namespace orvo {

void Orvo::ThrowDuplicate(const std::string& typeName) { throw DuplicateSystemError(typeName); }

void Orvo::Registered() {
    ++Count().value;
    if (!IsShuttingDown() && !HasInstance()) Instance();
}

}  // namespace orvo
