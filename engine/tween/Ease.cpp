// The curves. Each family is written once as its "in" form; "out" mirrors it in time and value,
// and "in-out" runs "in" over the first half and "out" over the second.
#include "engine/tween/Ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine::tween {
namespace {

// Turns a time fraction into eased progress. Evaluate answers both ends and NaN itself, sends the
// flash curves to FlashCurve, and splits any other enum value into a family and a shape by
// arithmetic; Shaped then builds the out and in-out forms by calling In with changed time. The two
// name functions share one table indexed by the enum value. Nothing here keeps state, but Ease,
// Family, Shape and the name table must stay in the same order.
constexpr float kPi = std::numbers::pi_v<float>;

enum class Family { Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Back, Elastic, Bounce };
enum class Shape { In, Out, InOut };

// Four parabolas with the same curvature, each raised so that it peaks at 1 where it meets the
// next. n is d squared, so the first piece reaches 1 at t = 1/d. Example: t = 0.5 lies in the
// second piece, becomes about -0.045 and gives 0.0156 + 0.75 = 0.766.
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

float In(Family family, float t, const EaseParams& p) {
    switch (family) {
        case Family::Sine:
            return 1 - std::cos(t * kPi / 2);
        case Family::Quad:
            return t * t;
        case Family::Cubic:
            return t * t * t;
        case Family::Quart:
            return t * t * t * t;
        case Family::Quint:
            return t * t * t * t * t;
        case Family::Expo:
            // The exponential is still about 0.001 at t = 0, so zero is answered separately.
            return t <= 0 ? 0 : std::exp2(10 * (t - 1));
        case Family::Circ:
            return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
        case Family::Back:
            return t * t * ((p.overshoot + 1) * t - p.overshoot);
        case Family::Elastic: {
            // An amplitude below 1 would push 1 / a outside the range of asin and give NaN.
            const float a = std::max(p.amplitude, 1.0f);
            const float period = p.period > 0 ? p.period : 0.3f;
            // The phase shift that makes the curve land on 1: at t = 1 the sine term becomes -1 /
            // a, which a and the minus sign turn into 1. With a = 1 and period 0.3, s is a quarter
            // period, 0.075.
            const float s = period / (2 * kPi) * std::asin(1 / a);
            return -(a * std::exp2(10 * (t - 1)) * std::sin((t - 1 - s) * 2 * kPi / period));
        }
        case Family::Bounce:
            return 1 - OutBounce(1 - t);
    }
    return t;
}

float Shaped(Family family, Shape shape, float t, const EaseParams& p) {
    switch (shape) {
        case Shape::In:
            return In(family, t, p);
        case Shape::Out:
            return 1 - In(family, 1 - t, p);
        case Shape::InOut:
            // Quad at t = 0.75: In gets 2 - 1.5 = 0.5 and returns 0.25, so the result is 1 - 0.125
            // = 0.875.
            return t < 0.5f ? In(family, 2 * t, p) / 2 : 1 - In(family, 2 - 2 * t, p) / 2;
    }
    return t;
}

// Stroke ends alternate between a trough (even) and a peak (odd); the envelopes move them.
float FlashCurve(Ease ease, float t, int flashes) {
    // The last stroke end has index n, and only odd ends are peaks, so an even count is raised by
    // one: 4 flashes become 5.
    int n = std::max(flashes, 1);
    if (n % 2 == 0) ++n;
    auto end = [ease, n](int j) {
        const float x = static_cast<float>(j) / static_cast<float>(n);
        const bool peak = j % 2 == 1;
        switch (ease) {
            case Ease::InFlash:
                return peak ? x : 0.0f;
            case Ease::OutFlash:
                return peak ? 1.0f : x;
            case Ease::InOutFlash:
                // With n = 3 the ends are 0, 0.667, 0.333 and 1.
                return peak ? std::min(1.0f, 2 * x) : std::max(0.0f, 2 * x - 1);
            default:
                return peak ? 1.0f : 0.0f;
        }
    };
    const float scaled = t * static_cast<float>(n);
    // Rounding can lift t * n to n itself just below t = 1; the limit keeps k on the last stroke,
    // where u = 1 gives its end.
    const int k = std::min(static_cast<int>(scaled), n - 1);
    const float u = scaled - static_cast<float>(k);
    const float from = end(k);
    return from + (end(k + 1) - from) * u;
}

constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Linear",    "InSine",     "OutSine",     "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",     "OutBack",     "InOutBack", "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce", "Flash",     "InFlash",   "OutFlash",   "InOutFlash",
};

}  // namespace

float Evaluate(Ease ease, float t, const EaseParams& params) {
    if (!(t > 0)) return 0;  // also NaN
    if (t >= 1) return 1;
    const int index = static_cast<int>(ease);
    if (ease == Ease::Linear) return t;
    if (ease >= Ease::Flash) return FlashCurve(ease, t, params.flashes);
    if (index < 1 || index > static_cast<int>(Ease::InOutBounce)) return t;
    // Relies on each family holding three neighbouring values after Linear. InOutQuad is 6: (6 -
    // 1) / 3 = 1 is Quad and (6 - 1) % 3 = 2 is InOut.
    const auto family = static_cast<Family>((index - 1) / 3);
    const auto shape = static_cast<Shape>((index - 1) % 3);
    return Shaped(family, shape, t, params);
}

std::string_view ToString(Ease ease) {
    // A negative value becomes a huge index here, so one bound check covers both sides.
    const auto index = static_cast<size_t>(ease);
    return index < kNames.size() ? kNames[index] : std::string_view("Unknown");
}

std::optional<Ease> ParseEase(std::string_view name) {
    // The match is exact, case included; the "Unknown" that ToString can return does not parse
    // back.
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Ease>(i);
    return std::nullopt;
}

}  // namespace engine::tween
