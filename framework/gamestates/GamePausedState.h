// Play paused; no window of its own.
#pragma once

#include "framework/gamestates/BaseGameState.h"

namespace orvo {

class GamePausedState : public BaseGameState {
protected:
    void InvokeStateStartEvent() override;
};

}  // namespace orvo
