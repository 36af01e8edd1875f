// The curves. Each family is written once as its "in" form; "out" mirrors it in time and value,
// and "in-out" runs "in" over the first half and "out" over the second.
#include "engine/tween/Ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine::tween {
namespace {

// Turns a time fraction into progress along the easing curve an Ease names. In holds the rising
// form of each family, Shaped derives the other two forms from it, and FlashCurve covers the four
// flash eases. At compile time these functions go into kCurves, a table indexed by the enum value,
// from which CurveOf picks one. The curves do not pin their own ends: Evaluate in the header
// answers for t at or beyond 0 and 1. The enum, kCurves and kNames must therefore keep the same
// order.
constexpr float kPi = std::numbers::pi_v<float>;

enum class Family { Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Back, Elastic, Bounce };
enum class Shape { In, Out, InOut };

// Four parabolas of one steepness, each shifted to its own low point. Since n is d squared, every
// arc meets the next at exactly 1. For t = 0.5 the second arc applies: t becomes -0.0455, and
// 0.015625 + 0.75 gives 0.765625.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

template <Family F>
float In(float t, const EaseParams& p) {
    if constexpr (F == Family::Sine) {
        return 1 - std::cos(t * kPi / 2);
    } else if constexpr (F == Family::Quad) {
        return t * t;
    } else if constexpr (F == Family::Cubic) {
        return t * t * t;
    } else if constexpr (F == Family::Quart) {
        return t * t * t * t;
    } else if constexpr (F == Family::Quint) {
        return t * t * t * t * t;
    } else if constexpr (F == Family::Expo) {
        // The power alone would give 2^-10, about 0.001, at 0.
        return t <= 0 ? 0 : std::exp2(10 * (t - 1));
    } else if constexpr (F == Family::Circ) {
        // The max keeps sqrt from a negative argument, which would yield NaN.
        return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
    } else if constexpr (F == Family::Back) {
        // Negative while t is below overshoot / (overshoot + 1). The default dips to about -0.1
        // near t = 0.42 and still reaches 1 at the end.
        return t * t * ((p.overshoot + 1) * t - p.overshoot);
    } else if constexpr (F == Family::Elastic) {
        // asin(1 / a) is defined only for a of 1 or more, and the period is a divisor, so both are
        // forced into range first.
        const float a = std::max(p.amplitude, 1.0f);
        const float period = p.period > 0 ? p.period : 0.3f;
        // This phase shift makes the sine -1 / a at t = 1, so the curve lands on 1 for any
        // amplitude. With amplitude 1 it is a quarter period, 0.075 by default.
        const float s = period / (2 * kPi) * std::asin(1 / a);
        return -(a * std::exp2(10 * (t - 1)) * std::sin((t - 1 - s) * 2 * kPi / period));
    } else {
        return 1 - OutBounce(1 - t);
    }
}

template <Family F, Shape S>
float Shaped(float t, const EaseParams& p) {
    if constexpr (S == Shape::In) {
        return In<F>(t, p);
    } else if constexpr (S == Shape::Out) {
        return 1 - In<F>(1 - t, p);
    } else {
        // InOutQuad at 0.75 takes In(0.5) = 0.25, halves it to 0.125 and returns 0.875.
        return t < 0.5f ? In<F>(2 * t, p) / 2 : 1 - In<F>(2 - 2 * t, p) / 2;
    }
}

// Stroke ends alternate between a trough (even) and a peak (odd); the envelopes move them.
template <Ease E>
float FlashCurve(float t, const EaseParams& p) {
    int n = std::max(p.flashes, 1);
    // An odd stroke count makes the last stroke end on a peak, which is 1 in all four envelopes; 4
    // flashes become 5.
    if (n % 2 == 0) ++n;
    auto end = [n](int j) {
        const float x = static_cast<float>(j) / static_cast<float>(n);
        const bool peak = j % 2 == 1;
        if constexpr (E == Ease::InFlash) {
            return peak ? x : 0.0f;
        } else if constexpr (E == Ease::OutFlash) {
            return peak ? 1.0f : x;
        } else if constexpr (E == Ease::InOutFlash) {
            return peak ? std::min(1.0f, 2 * x) : std::max(0.0f, 2 * x - 1);
        } else {
            return peak ? 1.0f : 0.0f;
        }
    };
    const float scaled = t * static_cast<float>(n);
    // Just below t = 1 the product can round up to n; the min keeps k + 1 from passing the last
    // stroke end.
    const int k = std::min(static_cast<int>(scaled), n - 1);
    const float u = scaled - static_cast<float>(k);
    const float from = end(k);
    // Flash with 3 strokes at t = 0.5: scaled is 1.5, so stroke 1 is half done from 1 down to 0,
    // giving 0.5. OutFlash falls only to 2/3 there and gives 0.833.
    return from + (end(k + 1) - from) * u;
}

float LinearCurve(float t, const EaseParams&) { return t; }

// One entry per Ease, in its order: the family of "in", "out" and "in-out" curves after Linear.
template <Family F>
constexpr std::array<EaseCurve, 3> kFamily = {&Shaped<F, Shape::In>, &Shaped<F, Shape::Out>, &Shaped<F, Shape::InOut>};
constexpr auto kCurves = [] {
    std::array<EaseCurve, kEaseCount> curves{};
    curves[0] = &LinearCurve;
    const std::array<std::array<EaseCurve, 3>, 10> families = {
        kFamily<Family::Sine>,    kFamily<Family::Quad>,  kFamily<Family::Cubic>, kFamily<Family::Quart>,
        kFamily<Family::Quint>,   kFamily<Family::Expo>,  kFamily<Family::Circ>,  kFamily<Family::Back>,
        kFamily<Family::Elastic>, kFamily<Family::Bounce>};
    // Family 7 (Back) with shape 2 lands at 1 + 21 + 2 = 24, the value of InOutBack.
    for (size_t f = 0; f < families.size(); ++f)
        for (size_t shape = 0; shape < 3; ++shape) curves[1 + 3 * f + shape] = families[f][shape];
    curves[static_cast<size_t>(Ease::Flash)] = &FlashCurve<Ease::Flash>;
    curves[static_cast<size_t>(Ease::InFlash)] = &FlashCurve<Ease::InFlash>;
    curves[static_cast<size_t>(Ease::OutFlash)] = &FlashCurve<Ease::OutFlash>;
    curves[static_cast<size_t>(Ease::InOutFlash)] = &FlashCurve<Ease::InOutFlash>;
    return curves;
}();

// A missing name would still compile and shift every later one, breaking ToString and ParseEase
// together.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Linear",    "InSine",     "OutSine",     "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",     "OutBack",     "InOutBack", "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce", "Flash",     "InFlash",   "OutFlash",   "InOutFlash",
};

}  // namespace

EaseCurve CurveOf(Ease ease) {
    // A negative value turns into a huge index, so the one comparison below covers both sides.
    const auto index = static_cast<size_t>(ease);
    return index < kCurves.size() ? kCurves[index] : &LinearCurve;
}

float Evaluate(Ease ease, float t, const EaseParams& params) { return Evaluate(CurveOf(ease), t, params); }

std::string_view ToString(Ease ease) {
    const auto index = static_cast<size_t>(ease);
    return index < kNames.size() ? kNames[index] : std::string_view("Unknown");
}

// Matches the exact spelling, including case. "Unknown" from ToString is not in the table and
// gives nullopt.
std::optional<Ease> ParseEase(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Ease>(i);
    return std::nullopt;
}

}  // namespace engine::tween
