// One frame of a touch recording: the frame's number, the real time it advanced by, and the raw
// touches the finger source gave in it (often none).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/input/FingerSource.h"

namespace engine {

struct RecordedFrame {
    int64_t frame = 0;  // Time::frameCount() during the frame
    float delta = 0;    // Time::unscaledDeltaTime(): what the platform stepped the frame by
    std::vector<RawTouch> touches;
};

}  // namespace engine
