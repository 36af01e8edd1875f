// State start and stop.
#include "framework/gamestates/BaseGameState.h"

namespace orvo {

void BaseGameState::StartState() {
    isStateActive = true;
    InvokeStateStartEvent();
    OnStateStart();
}

void BaseGameState::StopState() {
    isStateActive = false;
    OnStateStop();
}

}  // namespace orvo
