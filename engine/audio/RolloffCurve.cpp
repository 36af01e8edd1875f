// Piecewise-linear evaluation.
#include "engine/audio/RolloffCurve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

// Keeps a non-empty list of finite keys in time order, which the constructors establish and
// Evaluate relies on to search and interpolate.
RolloffCurve::RolloffCurve() : _keys{{0, 1}, {1, 0}} {}

RolloffCurve::RolloffCurve(std::vector<CurveKey> keys) : _keys(std::move(keys)) {
    if (_keys.empty()) throw std::invalid_argument("A rolloff curve needs at least one key.");
    // Checked before sorting, because a NaN time would break the ordering the sort needs.
    for (const CurveKey& k : _keys)
        if (!std::isfinite(k.time) || !std::isfinite(k.value))
            throw std::invalid_argument("A rolloff curve key must have a finite time and value.");
    std::stable_sort(_keys.begin(), _keys.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

float RolloffCurve::Evaluate(float time) const {
    if (time <= _keys.front().time) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    // The first key later than time; the two returns above ensure it has a key before it. With the
    // default keys, 0.25 gives 1 + (0 - 1) * 0.25 / 1 = 0.75.
    auto next =
        std::upper_bound(_keys.begin(), _keys.end(), time, [](float t, const CurveKey& k) { return t < k.time; });
    auto prev = next - 1;
    const float span = next->time - prev->time;
    if (span <= 0) return next->value;
    return prev->value + (next->value - prev->value) * (time - prev->time) / span;
}

}  // namespace engine
