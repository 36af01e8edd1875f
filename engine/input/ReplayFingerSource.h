// A finger source that gives back recorded frames, one a poll. The frame being played must carry
// the number the recording gave it: a replay that drifts (a frame polled twice or skipped, or
// other frames before the first) is stopped, not played on with touches in the wrong frames.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/input/FingerSource.h"
#include "engine/input/RecordedFrame.h"

namespace engine {

class ReplayFingerSource : public FingerSource {
public:
    explicit ReplayFingerSource(std::vector<RecordedFrame> frames) : _frames(std::move(frames)) {}

    // Gives the next frame's touches when Time::frameCount() is its number; otherwise nothing, and
    // the replay is out of step from then on.
    void Poll(std::vector<RawTouch>& out) override;

    // The delta the next frame must be stepped by; only while Done() is false.
    float NextDelta() const { return _frames[_next].delta; }
    bool Done() const { return _next >= _frames.size() || !_fault.empty(); }
    size_t played() const { return _next; }
    // Empty while in step; else what went wrong, naming the frame.
    const std::string& fault() const { return _fault; }

private:
    std::vector<RecordedFrame> _frames;
    size_t _next = 0;
    std::string _fault;
};

}  // namespace engine
