// The default lookup of a record's controller class by its name.
#include "framework/levels/ILevel.h"

#include "framework/levels/ClassTypeReference.h"

namespace orvo {

std::optional<std::type_index> ILevel::LevelControllerClass() const {
    const auto* info = ClassTypeReference::Find(LevelControllerType());
    if (!info) return std::nullopt;
    return info->type;
}

}  // namespace orvo
