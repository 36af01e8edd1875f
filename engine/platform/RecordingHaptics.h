// A haptic device for tests and bots: it plays nothing and records every pulse with the time it
// was asked for. It reports support as constructed, so code can be tried on devices without it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/platform/HapticDevice.h"

namespace engine {

struct HapticPulse {
    HapticPreset preset = HapticPreset::None;
    double time = 0;      // Time::time() (game time) when it played
    double realtime = 0;  // Time::realtimeSinceStartup() when it played
    int64_t frame = 0;    // Time::frameCount() when it played
};

class RecordingHaptics : public HapticDevice {
public:
    explicit RecordingHaptics(bool supported = true) : _supported(supported) {}

    bool IsSupported() const override { return _supported; }
    void SetSupported(bool supported) { _supported = supported; }
    void Play(HapticPreset preset) override;

    const std::vector<HapticPulse>& played() const { return _played; }
    int Count(HapticPreset preset) const;
    void Clear() { _played.clear(); }

private:
    bool _supported;
    std::vector<HapticPulse> _played;
};

}  // namespace engine
