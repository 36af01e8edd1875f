// Haptic pulses through SDL's rumble where the machine has a haptic device (a phone's vibrator, a
// game pad). Open returns null where there is none, so the engine keeps its unsupported default.
#pragma once

#include <memory>

#include "engine/platform/HapticDevice.h"

struct _SDL_Haptic;

namespace engine {

// One rumble: strength 0..1 for so many milliseconds.
struct Rumble {
    float strength = 0;
    unsigned milliseconds = 0;
    bool operator==(const Rumble&) const = default;
};

// How each preset feels on a plain rumble motor: light and short for selections, long and strong
// for failures and heavy impacts.
Rumble RumbleFor(HapticPreset preset);

class SdlHaptics : public HapticDevice {
public:
    static std::shared_ptr<SdlHaptics> Open();
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    bool IsSupported() const override { return _haptic != nullptr; }
    void Play(HapticPreset preset) override;

private:
    explicit SdlHaptics(_SDL_Haptic* haptic) : _haptic(haptic) {}
    _SDL_Haptic* _haptic;
};

}  // namespace engine
