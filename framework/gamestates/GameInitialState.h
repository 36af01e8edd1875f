// On the main menu: shows the main menu window while current.
#pragma once

#include "framework/gamestates/BaseGameState.h"

namespace orvo {

class GameInitialState : public BaseGameState {
protected:
    void InvokeStateStartEvent() override;
    void OnStateStart() override;
    void OnStateStop() override;
};

}  // namespace orvo
