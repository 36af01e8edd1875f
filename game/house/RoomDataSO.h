// The room templates of a level, in tray order; an empty template stands for a skipped slot.
#pragma once

#include <vector>

#include "engine/scene/Template.h"

namespace house {

struct RoomDataSO {
    std::vector<engine::Template> roomList;
};

}  // namespace house
