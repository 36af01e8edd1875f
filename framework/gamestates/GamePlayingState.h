// Playing: shows the game-play window while current; leaving it sends GamePlayingEndEvent first.
#pragma once

#include "framework/gamestates/BaseGameState.h"

namespace orvo {

class GamePlayingState : public BaseGameState {
protected:
    void InvokeStateStartEvent() override;
    void OnStateStart() override;
    void OnStateStop() override;
};

}  // namespace orvo
