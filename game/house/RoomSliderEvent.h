// Asks the tray to lay its rooms out again; the input handler sends it after every release.
#pragma once

#include "framework/core/CustomEvent.h"

namespace house {

class RoomSliderEvent final : public orvo::CustomEvent<RoomSliderEvent> {
public:
    static RoomSliderEvent Create() { return RoomSliderEvent(); }
};

}  // namespace house
