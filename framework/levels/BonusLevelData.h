// A bonus level: a record with no data of its own beyond its identifier and controller class.
#pragma once

#include "framework/levels/BaseLevel.h"

namespace orvo {

class BonusLevelData : public BaseLevel {
public:
    using BaseLevel::BaseLevel;
};

}  // namespace orvo
