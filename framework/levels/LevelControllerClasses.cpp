// The framework's level controller classes, as level records name them.
#include "framework/levels/BonusLevelController.h"
#include "framework/levels/ClassTypeReference.h"
#include "framework/levels/CustomLevelController.h"
#include "framework/levels/DefaultLevelController.h"

namespace orvo::detail {

void RegisterLevelControllerClasses() {
    ClassTypeReference::Register<DefaultLevelController>("framework");
    ClassTypeReference::Register<BonusLevelController>("framework");
    ClassTypeReference::Register<CustomLevelController>("framework");
}

}  // namespace orvo::detail
