// Rumble pulses for haptic presets.
#include "backends/sdl/SdlHaptics.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

// Finds the first haptic device that SDL can both open and prepare for rumble, and hands it to an
// object that keeps it open until destruction; Play then turns a preset into one pulse on it. A
// device that fails the rumble test is closed before the next is tried.
std::shared_ptr<SdlHaptics> SdlHaptics::Open() {
    if (!SDL_WasInit(SDL_INIT_HAPTIC) && SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return nullptr;
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        if (!haptic) continue;
        if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
            Log::Info("Haptics: {}.", SDL_HapticName(i) ? SDL_HapticName(i) : "rumble device");
            // The constructor is private, so std::make_shared could not call it.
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
