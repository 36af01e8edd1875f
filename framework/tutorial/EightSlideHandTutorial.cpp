// The eight-slide hand: its animation player does the moving.
#include "framework/tutorial/EightSlideHandTutorial.h"

#include <algorithm>

namespace orvo {

engine::ui::Animator* EightSlideHandTutorial::Animator() {
    if (!_animator) _animator = GetComponentInChildren<engine::ui::Animator>(true);
    return _animator.Get();
}

void EightSlideHandTutorial::SetDefaults() {
    BaseHandTutorial::SetDefaults();
    if (engine::ui::Animator* animator = Animator()) animator->Rebind();
}

void EightSlideHandTutorial::PlayTutorialAnimation(bool /*isFirst*/) {
    KillAnimation();
    if (engine::ui::Image* hand = handImage.Get()) SetAlpha(*hand, 1);
    engine::ui::Animator* animator = Animator();
    if (!animator) return;
    animator->SetTrigger(HAND_TRIGGER);
    // A zero step would ask for an endless speed; the shortest step the player can play stands in.
    animator->SetSpeed(1.0f / std::max(duration, 1e-3f));
}

}  // namespace orvo
