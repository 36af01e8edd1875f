// The hint of the first two levels: it stands until the level's first touch (the first
// TimerStartEvent) and opens the hand tutorial of its level, the slide hand on level 1 and the tap
// hand on level 2. From level 3 on it hides itself at once and opens nothing.
//
// What a scene provides: this component on the object that carries the hint; the level system's
// highest level number says which level is played.
#pragma once

#include "engine/scene/Component.h"

namespace house {

class TimerStartEvent;

class InfoText : public engine::Component {
public:
    // The last level that shows the hint.
    static constexpr int LAST_LEVEL = 2;

    void OnCreate() override;
    void OnDestroy() override;

    void OnTimerStartEventFired(const TimerStartEvent& timerStartEvent);
};

}  // namespace house
