// Sent when the won window begins to show.
#pragma once

#include "framework/core/CustomEvent.h"

namespace orvo {

class GameWonWindowPreAppearEvent final : public CustomEvent<GameWonWindowPreAppearEvent> {
public:
    static GameWonWindowPreAppearEvent Create() { return {}; }
};

}  // namespace orvo
