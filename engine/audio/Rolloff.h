// How loud a positional sound is at a distance from the listener: the gain of the three rolloff
// modes between the minimum distance (full gain) and the maximum (where fading stops).
#pragma once

#include "engine/audio/RolloffCurve.h"

namespace engine {

enum class AudioRolloffMode { Logarithmic = 0, Linear = 1, Custom = 2 };

// Logarithmic: minDistance / distance, as a real sound fades, held at its value beyond the maximum.
// Linear: 1 at the minimum falling straight to 0 at the maximum. Custom: the curve over
// (distance - min) / (max - min). Always in [0, 1]; a minimum below 0.001 counts as 0.001 and a
// maximum not above the minimum makes the fall a step at the minimum.
float RolloffGain(AudioRolloffMode mode, float distance, float minDistance, float maxDistance,
                  const RolloffCurve& curve);

}  // namespace engine
