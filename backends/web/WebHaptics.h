// Haptic pulses through the browser's vibration API, where it has one (phones' Chrome and
// Firefox; not Safari, not desktops). Open returns null where there is none.
#pragma once

#include <memory>

#include "engine/platform/HapticDevice.h"

namespace engine {

class WebHaptics : public HapticDevice {
public:
    static std::shared_ptr<WebHaptics> Open();

    bool IsSupported() const override { return true; }
    // The preset's rumble length; the API has no strength.
    void Play(HapticPreset preset) override;
};

}  // namespace engine
