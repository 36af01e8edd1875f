// Sent when the failed window begins to show.
#pragma once

#include "framework/core/CustomEvent.h"

namespace orvo {

class GameFailedWindowPreAppearEvent final : public CustomEvent<GameFailedWindowPreAppearEvent> {
public:
    static GameFailedWindowPreAppearEvent Create() { return {}; }
};

}  // namespace orvo
