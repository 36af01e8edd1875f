// The global time scale, optionally slowed for a span of real time.
#pragma once

#include "engine/routine/Routine.h"
#include "framework/core/BaseSystem.h"

namespace orvo {

class TimeScaleSystem : public BaseSystem<TimeScaleSystem> {
public:
    void SetTimeScale(float timeScale);
    // Replaces a running slow motion: the scale becomes slowScale now and returns to 1 after
    // delay seconds of real time, whatever the scale meanwhile (also 0).
    void SetSlower(float slowScale, float delay);

private:
    engine::Routine RestoreAfter(float delay);
    engine::RoutineHandle slowCoroutine;
};

}  // namespace orvo
