// The ring of frame times and the names of a frame's parts.
#include "engine/scene/FrameStats.h"

namespace engine {

// Names the frame's parts by enum value, so the table must keep the enum's order, and records
// frame times in a ring.
std::string_view FrameStepName(FrameStep step) {
    static constexpr std::array<std::string_view, FrameStats::STEPS> kNames{
        "time", "audio", "input", "starts", "updates", "routines", "tweens", "late updates", "render", "end of frame",
    };
    return kNames[static_cast<size_t>(step)];
}

size_t FrameStats::CopyFrames(std::array<float, HISTORY>& out) const {
    for (size_t i = 0; i < _count; ++i) out[i] = FrameSeconds(i);
    return _count;
}

void FrameStats::RecordFrame(float realDelta, const std::array<double, STEPS>& steps) {
    _frames[_next] = realDelta;
    // With 240 slots, index 239 wraps to 0; once full, this slot holds the oldest frame.
    _next = (_next + 1) % HISTORY;
    if (_count < HISTORY) ++_count;
    _steps = steps;
}

}  // namespace engine
