// The distance gains of the rolloff modes.
#include "engine/audio/Rolloff.h"

#include <algorithm>
#include <cmath>

namespace engine {

float RolloffGain(AudioRolloffMode mode, float distance, float minDistance, float maxDistance,
                  const RolloffCurve& curve) {
    const float near = std::max(minDistance, 0.001f);
    const float d = std::isfinite(distance) ? std::max(distance, 0.0f) : maxDistance;
    if (d <= near) return mode == AudioRolloffMode::Custom ? std::clamp(curve.Evaluate(0), 0.0f, 1.0f) : 1.0f;
    const bool hasRange = maxDistance > near;
    // How far along the fall the distance is: 0 at the minimum, 1 at (and beyond) the maximum.
    const float along = hasRange ? std::min((d - near) / (maxDistance - near), 1.0f) : 1.0f;
    switch (mode) {
        case AudioRolloffMode::Logarithmic:
            return near / (hasRange ? std::min(d, maxDistance) : d);
        case AudioRolloffMode::Linear:
            return 1 - along;
        case AudioRolloffMode::Custom:
            return std::clamp(curve.Evaluate(along), 0.0f, 1.0f);
    }
    return 1;
}

}  // namespace engine
