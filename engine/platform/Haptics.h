// The haptics service: the device pulses go to. Until a backend installs one, the device reports
// no support and plays nothing.
#pragma once

#include <memory>

#include "engine/platform/HapticDevice.h"

namespace engine {

class Haptics {
public:
    static HapticDevice& Device();
    // Null installs the unsupported default.
    static void SetDevice(std::shared_ptr<HapticDevice> device);

    static bool IsSupported();
    // Plays a preset when the device supports haptics. None plays nothing; a value outside the
    // preset list logs a warning and plays nothing.
    static void Play(HapticPreset preset);
};

}  // namespace engine
