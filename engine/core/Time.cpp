// Frame time bookkeeping.
#include "engine/core/Time.h"

namespace engine {

float Time::deltaTime = 0;
float Time::unscaledDeltaTime = 0;
double Time::time = 0;
double Time::unscaledTime = 0;
double Time::realtimeSinceStartup = 0;
int64_t Time::frameCount = 0;
float Time::timeScale = 1;

void Time::Advance(float realDelta, double realtimeNow) {
    unscaledDeltaTime = realDelta;
    deltaTime = realDelta * timeScale;
    time += deltaTime;
    unscaledTime += realDelta;
    realtimeSinceStartup = realtimeNow;
    ++frameCount;
}

void Time::Reset() {
    deltaTime = unscaledDeltaTime = 0;
    time = unscaledTime = realtimeSinceStartup = 0;
    frameCount = 0;
    timeScale = 1;
}

}  // namespace engine
