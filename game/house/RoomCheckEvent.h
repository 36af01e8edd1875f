// Asks the room manager to check whether every room of the house is complete.
#pragma once

#include "framework/core/CustomEvent.h"

namespace house {

class RoomCheckEvent final : public orvo::CustomEvent<RoomCheckEvent> {
public:
    static RoomCheckEvent Create() { return RoomCheckEvent(); }
};

}  // namespace house
