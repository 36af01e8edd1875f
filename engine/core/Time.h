// Frame time as the frame loop advances it: scaled and unscaled delta, elapsed times, frame count.
#pragma once

#include <cstdint>

namespace engine {

class Time {
public:
    static float deltaTime;            // real delta × timeScale
    static float unscaledDeltaTime;    // real delta
    static double time;                // sum of scaled deltas since start-up
    static double unscaledTime;        // sum of real deltas since start-up
    static double realtimeSinceStartup;
    static int64_t frameCount;
    static float timeScale;

    // Called by the frame loop at the start of every frame.
    static void Advance(float realDelta, double realtimeNow);
    static void Reset();
};

}  // namespace engine
