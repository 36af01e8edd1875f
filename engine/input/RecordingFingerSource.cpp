// Recording the frames a finger source passes on.
#include "engine/input/RecordingFingerSource.h"

#include "engine/core/Time.h"

namespace engine {

void RecordingFingerSource::Poll(std::vector<RawTouch>& out) {
    if (_inner) _inner->Poll(out);
    _frames.push_back({.frame = Time::frameCount(), .delta = Time::unscaledDeltaTime(), .touches = out});
}

}  // namespace engine
