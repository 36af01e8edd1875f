// The hand that swipes right and left: it fades in while it swings out to the right, then goes
// left and right for as long as it shows.
#pragma once

#include <glm/vec2.hpp>

#include "engine/tween/Sequence.h"
#include "framework/tutorial/BaseHandTutorial.h"

namespace orvo {

class SwipeHandTutorial : public BaseHandTutorial {
public:
    static constexpr float FADE_IN_SECONDS = 0.15f;
    // The first swing out takes this share of a step.
    static constexpr float FIRST_SWING_SHARE = 0.5f;

    // Template data: the hand's anchored positions at the two ends of a swipe.
    glm::vec2 rightTo{200, 0};
    glm::vec2 leftTo{-160, 0};

    void SetDefaults() override;
    const engine::tween::Sequence& CurrentPass() const { return _pass; }

protected:
    void PlayTutorialAnimation(bool isFirst) override;

private:
    engine::tween::Sequence _pass;
};

}  // namespace orvo
