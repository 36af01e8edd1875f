// Frame time as the frame loop advances it: scaled and unscaled delta, elapsed times, frame count.
#pragma once

#include <cstdint>

#include "engine/core/Context.h"

namespace engine {

// The context's clock; every field starts at zero but the time scale.
struct TimeState {
    float deltaTime = 0;          // real delta × timeScale
    float unscaledDeltaTime = 0;  // real delta
    double time = 0;              // sum of scaled deltas since start-up
    double unscaledTime = 0;      // sum of real deltas since start-up
    double realtimeSinceStartup = 0;
    int64_t frameCount = 0;
    float timeScale = 1;
};

class Time {
public:
    static float deltaTime() { return S().deltaTime; }
    static float unscaledDeltaTime() { return S().unscaledDeltaTime; }
    static double time() { return S().time; }
    static double unscaledTime() { return S().unscaledTime; }
    static double realtimeSinceStartup() { return S().realtimeSinceStartup; }
    static int64_t frameCount() { return S().frameCount; }
    static float timeScale() { return S().timeScale; }
    static void SetTimeScale(float timeScale) { S().timeScale = timeScale; }

    // Called by the frame loop at the start of every frame.
    static void Advance(float realDelta, double realtimeNow);

private:
    static TimeState& S() { return ContextState<TimeState>(); }
};

}  // namespace engine
