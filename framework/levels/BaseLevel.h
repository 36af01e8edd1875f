// A level record: its identifier and the controller class that loads it (a new record names the
// default level controller).
#pragma once

#include <string>

#include "framework/levels/ClassTypeReference.h"
#include "framework/levels/ILevel.h"

namespace orvo {

class BaseLevel : public ILevel {
public:
    BaseLevel();
    BaseLevel(std::string levelId, ClassTypeReference controllerType);

    const std::string& ID() const override { return id; }
    void SetID(std::string value) override { id = std::move(value); }
    std::string LevelControllerType() const override { return levelControllerType.FullName(); }
    std::optional<std::type_index> LevelControllerClass() const override { return levelControllerType.Type(); }

    // Meant to name a class that implements ILevelController.
    ClassTypeReference levelControllerType;
    std::string id;
};

}  // namespace orvo
