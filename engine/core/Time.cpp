// Frame time bookkeeping.
#include "engine/core/Time.h"

namespace engine {

// Steps the clock by one frame; at time scale 0 scaled time stands still while unscaledTime and
// frameCount go on.
void Time::Advance(float realDelta, double realtimeNow) {
    TimeState& s = S();
    s.unscaledDeltaTime = realDelta;
    s.deltaTime = realDelta * s.timeScale;
    s.time += s.deltaTime;
    s.unscaledTime += realDelta;
    s.realtimeSinceStartup = realtimeNow;
    ++s.frameCount;
}

}  // namespace engine
