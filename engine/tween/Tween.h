// A handle to one tween: a value animated from where it is to an end value over a duration.
// Made by the functions of Tweens.h and the shortcuts (TransformTweens.h, UiTweens.h).
#pragma once

#include "engine/tween/TweenControl.h"

namespace engine::tween {

class Tween : public TweenControl<Tween> {
public:
    Tween() = default;  // names nothing
    explicit Tween(detail::Handle handle) : TweenControl(handle) {}
};

}  // namespace engine::tween
