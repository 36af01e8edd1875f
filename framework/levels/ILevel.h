// What every level record offers: its text identifier and the class of level controller that
// loads it.
#pragma once

#include <optional>
#include <string>
#include <typeindex>

namespace orvo {

class ILevel {
public:
    virtual ~ILevel() = default;
    virtual const std::string& ID() const = 0;
    virtual void SetID(std::string id) = 0;
    // The full name of the controller class ("orvo.DefaultLevelController"), or empty for none.
    virtual std::string LevelControllerType() const = 0;
    // The controller class itself, or none. By default LevelControllerType() looked up among the
    // registered classes (ClassTypeReference); records that hold the class override it.
    virtual std::optional<std::type_index> LevelControllerClass() const;
};

}  // namespace orvo
