// The ordered level list: a record's position is its index, the order is the play order.
#pragma once

#include <memory>
#include <vector>

#include "framework/levels/BaseLevel.h"

namespace orvo {

struct AllLevels {
    std::vector<std::shared_ptr<BaseLevel>> Levels;
};

}  // namespace orvo
