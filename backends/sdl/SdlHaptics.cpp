// Rumble pulses for haptic presets.
#include "backends/sdl/SdlHaptics.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

Rumble RumbleFor(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::Selection: return {0.25f, 12};
        case HapticPreset::Success: return {0.6f, 60};
        case HapticPreset::Warning: return {0.7f, 90};
        case HapticPreset::Failure: return {0.9f, 140};
        case HapticPreset::LightImpact: return {0.35f, 18};
        case HapticPreset::MediumImpact: return {0.55f, 28};
        case HapticPreset::HeavyImpact: return {0.85f, 40};
        case HapticPreset::RigidImpact: return {1.0f, 15};
        case HapticPreset::SoftImpact: return {0.4f, 45};
        case HapticPreset::None: break;
    }
    return {};
}

std::shared_ptr<SdlHaptics> SdlHaptics::Open() {
    if (!SDL_WasInit(SDL_INIT_HAPTIC) && SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return nullptr;
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        if (!haptic) continue;
        if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
            Log::Info("Haptics: {}.", SDL_HapticName(i) ? SDL_HapticName(i) : "rumble device");
            return std::shared_ptr<SdlHaptics>(new SdlHaptics(haptic));
        }
        SDL_HapticClose(haptic);
    }
    return nullptr;
}

SdlHaptics::~SdlHaptics() {
    if (_haptic) SDL_HapticClose(_haptic);
}

void SdlHaptics::Play(HapticPreset preset) {
    const Rumble rumble = RumbleFor(preset);
    if (!_haptic || rumble.milliseconds == 0) return;
    if (SDL_HapticRumblePlay(_haptic, rumble.strength, rumble.milliseconds) != 0)
        Log::Warning("Haptic pulse {} failed: {}", ToString(preset), SDL_GetError());
}

}  // namespace engine
