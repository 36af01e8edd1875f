// A level is loaded and waits for the first touch. Leaving it cancels every routine on the
// shared scheduler, so delayed moves and other shared routines of the last level end there.
#pragma once

#include "framework/gamestates/BaseGameState.h"

namespace orvo {

class GameReadyState : public BaseGameState {
protected:
    void InvokeStateStartEvent() override;
    void OnStateStop() override;
};

}  // namespace orvo
