// A new record is loaded by the default level controller.
#include "framework/levels/BaseLevel.h"

#include "framework/levels/DefaultLevelController.h"

namespace orvo {

BaseLevel::BaseLevel() : levelControllerType(ClassTypeReference::Of<DefaultLevelController>()) {}

BaseLevel::BaseLevel(std::string levelId, ClassTypeReference controllerType)
    : levelControllerType(std::move(controllerType)), id(std::move(levelId)) {}

}  // namespace orvo
