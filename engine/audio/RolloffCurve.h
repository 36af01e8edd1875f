// A curve of gain over normalised distance (0 at the minimum distance, 1 at the maximum), for a
// source whose rolloff is custom: straight lines between keys, flat beyond the first and last.
#pragma once

#include <vector>

namespace engine {

struct CurveKey {
    float time = 0;
    float value = 0;
    bool operator==(const CurveKey&) const = default;
};

class RolloffCurve {
public:
    // Full gain at the minimum distance falling to silence at the maximum.
    RolloffCurve();
    // Keys are sorted by time; throws std::invalid_argument when there are none or one is not finite.
    explicit RolloffCurve(std::vector<CurveKey> keys);

    float Evaluate(float time) const;
    const std::vector<CurveKey>& keys() const { return _keys; }

private:
    std::vector<CurveKey> _keys;
};

}  // namespace engine
