// Haptic pulses through SDL's rumble where the machine has a haptic device (a phone's vibrator, a
// game pad). Open returns null where there is none, so the engine keeps its unsupported default.
#pragma once

#include <memory>

#include "engine/platform/HapticDevice.h"
#include "engine/platform/Rumble.h"

struct _SDL_Haptic;

namespace engine {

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
