// Every score went back to 0.
#pragma once

#include "framework/core/CustomEvent.h"

namespace orvo {

class ScoreResetEvent final : public CustomEvent<ScoreResetEvent> {
public:
    static ScoreResetEvent Create() { return {}; }
};

}  // namespace orvo
