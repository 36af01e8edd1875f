// Sent when the playing state stops, before the next state's own event.
#pragma once

#include "framework/core/CustomEvent.h"

namespace orvo {

class GamePlayingEndEvent final : public CustomEvent<GamePlayingEndEvent> {
public:
    static GamePlayingEndEvent Create() { return {}; }
};

}  // namespace orvo
