// The level is won: shows the won window while current.
#pragma once

#include "framework/gamestates/BaseGameState.h"

namespace orvo {

class GameWonState : public BaseGameState {
protected:
    void InvokeStateStartEvent() override;
    void OnStateStart() override;
    void OnStateStop() override;
};

}  // namespace orvo
