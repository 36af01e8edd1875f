// Sends the store-rating request after every won level, once the level system has counted the win,
// so the rate-us handler sees the new highest level number: the card comes after the win that
// reaches its level. Lives in the start-up scene, for every level.
#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace orvo {
class GameWonEvent;
}

namespace house {

class RateUsAfterWin : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnGameWon(const orvo::GameWonEvent& gameWonEvent);

private:
    engine::Routine RequestNextFrame();
};

}  // namespace house
