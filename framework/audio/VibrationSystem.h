// Short haptic presets on the device, when the device supports haptics and the player has
// vibration switched on. The switch is saved ("Orvo.Vibration.IsVibrationEnabled") and starts off
// on a first run; changing it is announced with VibrationChangeEvent.
#pragma once

#include "engine/platform/HapticPreset.h"
#include "framework/core/BaseSystem.h"

namespace orvo {

class VibrationSystem : public BaseSystem<VibrationSystem> {
public:
    static constexpr const char* VibrationKey = "Orvo.Vibration.IsVibrationEnabled";
    // TriggerHaptic plays only when more than this many seconds of application time have passed
    // since the last haptic it played.
    static constexpr double RateLimit = 0.05;

    // Application time of the last haptic TriggerHaptic played, shared by every instance.
    static double LastHapticTime();

    bool IsVibrationEnabled() const { return isVibrationEnabled; }
    void SetIsVibrationEnabled(bool enabled) { isVibrationEnabled = enabled; }
    // The device's support, as reported when the system initialised.
    bool IsSupported() const { return isSupported; }

    void Initialize() override;
    void SetDefaults() override;
    SavedFieldList SavedFields() override;

    // The haptics service's device-support flag, asked now.
    bool IsHapticsSupported() const;
    // Plays the preset when the device supports haptics and vibration is on.
    void TriggerHapticIfEnabled(engine::HapticPreset type);
    // The same, rate-limited by the shared timestamp.
    void TriggerHaptic(engine::HapticPreset vibrationType = engine::HapticPreset::MediumImpact);
    // Not rate-limited.
    void TriggerSelection();
    void TriggerSuccess();
    void TriggerWarning();
    void TriggerFailure();
    void TriggerLight();
    void TriggerMedium();
    void TriggerHeavy();

    // Flips the switch, announces it, and gives one medium pulse when it is now on; returns the
    // new state.
    bool ChangeVibrationStatus();

private:
    // True when the object is made; the defaults turn it off before the saved value is loaded.
    bool isVibrationEnabled = true;
    bool isSupported = false;
};

}  // namespace orvo
