// The short pulses a haptic device plays; the values are those the framework passes as integers.
#pragma once

#include <string_view>

namespace engine {

enum class HapticPreset {
    None = -1,
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
};

// "Selection", "LightImpact", ...; "Unknown" for a value outside the list.
std::string_view ToString(HapticPreset preset);
// Whether the value is one of the nine playable presets (None is not).
bool IsPlayable(HapticPreset preset);

}  // namespace engine
