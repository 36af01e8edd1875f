// The current haptic device, reset with the process state.
#include "engine/platform/Haptics.h"

#include "engine/core/Context.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Plays haptic presets through one replaceable device kept in the context's state. Play filters
// first: None is dropped silently, a value outside the enum is logged, and the rest reach the
// device only if it reports support. NoHaptics stands in until SetDevice installs another, so
// callers need no null check.
class NoHaptics : public HapticDevice {
public:
    bool IsSupported() const override { return false; }
    void Play(HapticPreset) override {}
};

struct HapticsState {
    std::shared_ptr<HapticDevice> device = std::make_shared<NoHaptics>();
};

std::shared_ptr<HapticDevice>& Current() { return ContextState<HapticsState>().device; }

}  // namespace

std::string_view ToString(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::None:
            return "None";
        case HapticPreset::Selection:
            return "Selection";
        case HapticPreset::Success:
            return "Success";
        case HapticPreset::Warning:
            return "Warning";
        case HapticPreset::Failure:
            return "Failure";
        case HapticPreset::LightImpact:
            return "LightImpact";
        case HapticPreset::MediumImpact:
            return "MediumImpact";
        case HapticPreset::HeavyImpact:
            return "HeavyImpact";
        case HapticPreset::RigidImpact:
            return "RigidImpact";
        case HapticPreset::SoftImpact:
            return "SoftImpact";
    }
    // Reached when an integer outside the list, such as 9, was cast to the enum.
    return "Unknown";
}

bool IsPlayable(HapticPreset preset) {
    const int value = static_cast<int>(preset);
    // Two bounds are enough because the playable values run without gaps from 0 to 8: None, at -1,
    // fails the first test and 9 the second.
    return value >= static_cast<int>(HapticPreset::Selection) && value <= static_cast<int>(HapticPreset::SoftImpact);
}

HapticDevice& Haptics::Device() { return *Current(); }

void Haptics::SetDevice(std::shared_ptr<HapticDevice> device) {
    // Null brings the silent device back, so the slot is not left empty.
    Current() = device ? std::move(device) : std::make_shared<NoHaptics>();
}

bool Haptics::IsSupported() { return Current()->IsSupported(); }

void Haptics::Play(HapticPreset preset) {
    if (preset == HapticPreset::None) return;
    if (!IsPlayable(preset)) {
        Log::Warning("Haptic preset {} does not exist; nothing plays.", static_cast<int>(preset));
        return;
    }
    HapticDevice& device = *Current();
    if (device.IsSupported()) device.Play(preset);
}

}  // namespace engine
