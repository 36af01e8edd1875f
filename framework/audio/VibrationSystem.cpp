// Haptic presets behind the player's switch and the shared rate limit.
#include "framework/audio/VibrationSystem.h"

#include "engine/core/Context.h"
#include "engine/core/Time.h"
#include "engine/platform/Haptics.h"
#include "framework/audio/VibrationChangeEvent.h"

namespace orvo {
namespace {

// Lets haptic presets through only when the device supports them and the player's switch is on;
// TriggerHapticIfEnabled makes both checks, and every other trigger goes through it. TriggerHaptic
// puts a rate limit in front, based on one timestamp kept in the engine context. The named
// triggers neither read nor update that timestamp.
struct LastHaptic {
    double time = 0;
};

double& SharedLastHapticTime() { return engine::ContextState<LastHaptic>().time; }

}  // namespace

double VibrationSystem::LastHapticTime() { return SharedLastHapticTime(); }

void VibrationSystem::Initialize() {
    BaseSystem::Initialize();
    // Asked once and kept; until this has run the flag is false and no preset plays.
    isSupported = IsHapticsSupported();
}

void VibrationSystem::SetDefaults() {
    BaseSystem::SetDefaults();
    isVibrationEnabled = false;
}

SavedFieldList VibrationSystem::SavedFields() { return {SavedAs(VibrationKey, isVibrationEnabled)}; }

bool VibrationSystem::IsHapticsSupported() const { return engine::Haptics::IsSupported(); }

void VibrationSystem::TriggerHapticIfEnabled(engine::HapticPreset type) {
    if (isSupported && isVibrationEnabled) engine::Haptics::Play(type);
}

void VibrationSystem::TriggerHaptic(engine::HapticPreset vibrationType) {
    double& last = SharedLastHapticTime();
    const double now = engine::Time::time();
    // The limit itself still counts as too soon: after a haptic at 10.00 s, a call at 10.03 is
    // dropped and one at 10.06 goes on. A dropped call leaves the timestamp alone, so a steady
    // stream of calls is thinned out and not silenced.
    if (!isVibrationEnabled || now - last <= RateLimit) return;
    TriggerHapticIfEnabled(vibrationType);
    last = now;
}

void VibrationSystem::TriggerSelection() { TriggerHapticIfEnabled(engine::HapticPreset::Selection); }
void VibrationSystem::TriggerSuccess() { TriggerHapticIfEnabled(engine::HapticPreset::Success); }
void VibrationSystem::TriggerWarning() { TriggerHapticIfEnabled(engine::HapticPreset::Warning); }
void VibrationSystem::TriggerFailure() { TriggerHapticIfEnabled(engine::HapticPreset::Failure); }
void VibrationSystem::TriggerLight() { TriggerHapticIfEnabled(engine::HapticPreset::LightImpact); }
void VibrationSystem::TriggerMedium() { TriggerHapticIfEnabled(engine::HapticPreset::MediumImpact); }
void VibrationSystem::TriggerHeavy() { TriggerHapticIfEnabled(engine::HapticPreset::HeavyImpact); }

bool VibrationSystem::ChangeVibrationStatus() {
    isVibrationEnabled = !isVibrationEnabled;
    // Sent after the flip, so a handler that asks the system already sees the new state.
    VibrationChangeEvent::Create(isVibrationEnabled).Send();
    TriggerHapticIfEnabled(engine::HapticPreset::MediumImpact);
    return isVibrationEnabled;
}

}  // namespace orvo
