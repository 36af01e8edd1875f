// Where one catalogue entry is found: its address and the class of what it holds. Resolving keys
// (addresses or labels) gives locations; loading from locations skips the resolving.
#pragma once

#include <string>
#include <typeindex>

namespace engine {

struct ResourceLocation {
    std::string primaryKey;                       // the address the entry is registered under
    std::type_index resourceType = typeid(void);  // the class its loader gives
    std::string resourceTypeName;                 // that class's dotted name, for messages

    template <class T>
    bool Is() const {
        return resourceType == std::type_index(typeid(T));
    }
    bool operator==(const ResourceLocation& other) const {
        return primaryKey == other.primaryKey && resourceType == other.resourceType;
    }
};

}  // namespace engine
