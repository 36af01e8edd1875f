// The presets as rumbles.
#include "engine/platform/Rumble.h"

namespace engine {

// Maps each preset to a fixed strength and duration through a switch without a default case.
Rumble RumbleFor(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::Selection:
            return {0.25f, 12};
        case HapticPreset::Success:
            return {0.6f, 60};
        case HapticPreset::Warning:
            return {0.7f, 90};
        case HapticPreset::Failure:
            return {0.9f, 140};
        case HapticPreset::LightImpact:
            return {0.35f, 18};
        case HapticPreset::MediumImpact:
            return {0.55f, 28};
        case HapticPreset::HeavyImpact:
            return {0.85f, 40};
        case HapticPreset::RigidImpact:
            // Full strength but brief, 15 ms, where the soft impact spreads 0.4 over 45 ms.
            return {1.0f, 15};
        case HapticPreset::SoftImpact:
            return {0.4f, 45};
        case HapticPreset::None:
            break;
    }
    // Reached by None and by values outside the enum: strength 0 for 0 ms.
    return {};
}

}  // namespace engine
