// Sent by the puzzle input handler at every pointer-down; the level timer starts at the first.
#pragma once

#include "framework/core/CustomEvent.h"

namespace house {

class TimerStartEvent final : public orvo::CustomEvent<TimerStartEvent> {
public:
    static TimerStartEvent Create() { return TimerStartEvent(); }
};

}  // namespace house
