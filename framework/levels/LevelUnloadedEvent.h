// The previous level's content is gone and the level scene is about to be reloaded; sent once per
// level load, the very first included.
#pragma once

#include "framework/core/CustomEvent.h"

namespace orvo {

class LevelUnloadedEvent final : public CustomEvent<LevelUnloadedEvent> {
public:
    static LevelUnloadedEvent Create() { return {}; }
};

}  // namespace orvo
