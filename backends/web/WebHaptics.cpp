// navigator.vibrate for haptic presets.
#include "backends/web/WebHaptics.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "engine/platform/Rumble.h"

namespace engine {

std::shared_ptr<WebHaptics> WebHaptics::Open() {
    // The braces hold JavaScript, which the C++ formatter must leave alone.
    // clang-format off
    const bool present = EM_ASM_INT({ return typeof navigator !== 'undefined' && !!navigator.vibrate ? 1 : 0; }) != 0;
    // clang-format on
    return present ? std::make_shared<WebHaptics>() : nullptr;
}

void WebHaptics::Play(HapticPreset preset) {
    const Rumble rumble = RumbleFor(preset);
    if (rumble.milliseconds > 0) emscripten_vibrate(static_cast<int>(rumble.milliseconds));
}

}  // namespace engine
