// The level is lost: shows the failed window while current.
#pragma once

#include "framework/gamestates/BaseGameState.h"

namespace orvo {

class GameFailedState : public BaseGameState {
protected:
    void InvokeStateStartEvent() override;
    void OnStateStart() override;
    void OnStateStop() override;
};

}  // namespace orvo
