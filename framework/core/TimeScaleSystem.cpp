// Time scale and slow motion.
#include "framework/core/TimeScaleSystem.h"

#include "engine/core/Time.h"

namespace orvo {

void TimeScaleSystem::SetTimeScale(float timeScale) { engine::Time::timeScale = timeScale; }

void TimeScaleSystem::SetSlower(float slowScale, float delay) {
    StopRoutine(slowCoroutine);
    engine::Time::timeScale = slowScale;
    slowCoroutine = StartRoutine(RestoreAfter(delay));
}

engine::Routine TimeScaleSystem::RestoreAfter(float delay) {
    co_await engine::RealSeconds{delay};
    engine::Time::timeScale = 1;
}

}  // namespace orvo
