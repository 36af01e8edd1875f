// Time scale and slow motion.
#include "framework/core/TimeScaleSystem.h"

#include "engine/core/Time.h"

namespace orvo {

// Writes the engine's global time scale, either directly or for a span whose ending is left to one
// replaceable routine.
void TimeScaleSystem::SetTimeScale(float timeScale) { engine::Time::SetTimeScale(timeScale); }

void TimeScaleSystem::SetSlower(float slowScale, float delay) {
    // Without this, an earlier wait would end the new slow motion too soon.
    StopRoutine(slowCoroutine);
    engine::Time::SetTimeScale(slowScale);
    slowCoroutine = StartRoutine(RestoreAfter(delay));
}

engine::Routine TimeScaleSystem::RestoreAfter(float delay) {
    co_await engine::RealSeconds{delay};
    engine::Time::SetTimeScale(1);
}

}  // namespace orvo
