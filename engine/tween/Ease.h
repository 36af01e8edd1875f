// Easing curves: map a tween's time fraction (0..1) to its progress between start and end value.
// Every curve gives exactly 0 at 0 and exactly 1 at 1; back and elastic curves leave 0..1 between.
#pragma once

#include <optional>
#include <string_view>

namespace engine::tween {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    // The value swings between start and target `flashes` times and settles on the target.
    // Flash: every swing is full; InFlash: the swings grow towards the end; OutFlash: they die
    // down onto the target; InOutFlash: they grow during the first half and die down in the second.
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutFlash) + 1;

// Shape parameters of the curves that take one; the defaults give the usual look.
struct EaseParams {
    float overshoot = 1.70158f;  // back: how far the curve goes past its ends
    float amplitude = 1.0f;      // elastic: height of the swings (at least 1)
    float period = 0.3f;         // elastic: length of one swing, in time fractions
    int flashes = 3;             // flash: swings between start and target (made odd, so it ends on target)
};

// Progress at time fraction t; t is clamped to 0..1.
float Evaluate(Ease ease, float t, const EaseParams& params = {});

// One curve on its own, for 0 < t < 1: what a tween keeps so it finds its curve once, not every frame.
using EaseCurve = float (*)(float t, const EaseParams& params);
EaseCurve CurveOf(Ease ease);  // an ease outside the enum is linear

// Evaluate through a curve found before.
inline float Evaluate(EaseCurve curve, float t, const EaseParams& params) {
    if (!(t > 0)) return 0;  // also NaN
    if (t >= 1) return 1;
    return curve(t, params);
}

// "Linear", "InOutSine", ... as written in content files.
std::string_view ToString(Ease ease);
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace engine::tween
