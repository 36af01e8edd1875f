// The card at the top of a level before it is touched: the level number and, on the first
// levels, how to play. It goes at the level's first touch (FirstInputEvent), when the game-play
// window's level bar takes its place.
#pragma once

#include "engine/scene/Component.h"

namespace orvo {
class FirstInputEvent;
}

namespace house {

class LevelIntroCard : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnFirstInput(const orvo::FirstInputEvent& firstInputEvent);
};

}  // namespace house
