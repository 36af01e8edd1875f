// Playing recorded frames back in step.
#include "engine/input/ReplayFingerSource.h"

#include <fmt/format.h>

#include "engine/core/Time.h"

namespace engine {

// Hands out one recorded frame a poll while its number equals the clock's. A mismatch or a poll
// past the end sets _fault, after which polls add nothing and _next stays where it was.
void ReplayFingerSource::Poll(std::vector<RawTouch>& out) {
    if (!_fault.empty()) return;
    if (_next >= _frames.size()) {
        _fault = fmt::format("frame {} came after the last recorded frame", Time::frameCount());
        return;
    }
    const RecordedFrame& frame = _frames[_next];
    if (frame.frame != Time::frameCount()) {
        _fault = fmt::format("frame {} was played where the recording has frame {}", Time::frameCount(), frame.frame);
        return;
    }
    out.insert(out.end(), frame.touches.begin(), frame.touches.end());
    ++_next;
}

}  // namespace engine
