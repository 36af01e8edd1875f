// The pulse log.
#include "engine/platform/RecordingHaptics.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

// Play logs each pulse, None included and whatever support is reported; Count scans the whole log,
// which grows until Clear.
void RecordingHaptics::Play(HapticPreset preset) {
    _played.push_back({preset, Time::time(), Time::realtimeSinceStartup(), Time::frameCount()});
}

int RecordingHaptics::Count(HapticPreset preset) const {
    return static_cast<int>(
        std::count_if(_played.begin(), _played.end(), [preset](const HapticPulse& p) { return p.preset == preset; }));
}

}  // namespace engine
