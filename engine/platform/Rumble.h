// How each haptic preset feels on a plain vibration motor, for platforms whose only control is a
// strength and a duration (a game pad's rumble, a browser's vibration).
#pragma once

#include "engine/platform/HapticPreset.h"

namespace engine {

// One rumble: strength 0..1 for so many milliseconds.
struct Rumble {
    float strength = 0;
    unsigned milliseconds = 0;
    bool operator==(const Rumble&) const = default;
};

// Light and short for selections, long and strong for failures and heavy impacts; nothing for
// None.
Rumble RumbleFor(HapticPreset preset);

}  // namespace engine
