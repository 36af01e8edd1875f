// A finger source that passes on what another one gives and keeps a copy of every frame: its
// number, its delta and its touches. Polled once a frame by Gestures, it sees every frame.
#pragma once

#include <memory>
#include <vector>

#include "engine/input/FingerSource.h"
#include "engine/input/RecordedFrame.h"

namespace engine {

class RecordingFingerSource : public FingerSource {
public:
    // inner may be null: a frame without touches is still a frame of the recording.
    explicit RecordingFingerSource(std::shared_ptr<FingerSource> inner) : _inner(std::move(inner)) {}

    // Another source from the next frame on (a bot's fingers for a while), the recording unbroken.
    void SetInner(std::shared_ptr<FingerSource> inner) { _inner = std::move(inner); }
    const std::shared_ptr<FingerSource>& inner() const { return _inner; }

    void Poll(std::vector<RawTouch>& out) override;
    const std::vector<RecordedFrame>& frames() const { return _frames; }

private:
    std::shared_ptr<FingerSource> _inner;
    std::vector<RecordedFrame> _frames;
};

}  // namespace engine
