// The squash and its way back.
#include "framework/ui/AnimatedButton.h"

#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace orvo {

void AnimatedButton::OnCreate() {
    initScale = transform().localScale();
    // Both scales are fixed here, so a press that comes while the button is still growing back
    // aims at the same size: from 1 the target is 0.95, not 0.95 of a half-grown scale.
    pressedScale = initScale * onPressScaleMultiplier;
}

void AnimatedButton::OnDestroy() { engine::tween::KillByTarget(transform()); }

void AnimatedButton::OnPointerDown(const engine::ui::PointerEventData& /*eventData*/) {
    // The running tween must end first, or press and release would both drive the scale.
    engine::tween::KillByTarget(transform());
    engine::tween::Scale(transform(), pressedScale, scaleAnimTime);
}

void AnimatedButton::OnPointerUp(const engine::ui::PointerEventData& /*eventData*/) {
    engine::tween::KillByTarget(transform());
    engine::tween::Scale(transform(), initScale, scaleAnimTime);
}

}  // namespace orvo
