// The haptics contract a backend provides: whether the device can vibrate, and playing a preset.
// A new platform implements it and installs it with Haptics::SetDevice at start-up.
#pragma once

#include "engine/platform/HapticPreset.h"

namespace engine {

class HapticDevice {
public:
    virtual ~HapticDevice() = default;
    virtual bool IsSupported() const = 0;
    // Only called with a playable preset, and only while IsSupported.
    virtual void Play(HapticPreset preset) = 0;
};

}  // namespace engine
