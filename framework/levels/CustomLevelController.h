// The component at the root of a level's content template: a default level controller, so content
// can be told apart and found by class.
#pragma once

#include "framework/levels/DefaultLevelController.h"

namespace orvo {

class CustomLevelController : public DefaultLevelController {};

}  // namespace orvo
