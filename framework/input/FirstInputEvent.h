// The first pointer-down of a level (sent by the touch input system, which then starts play).
#pragma once

#include "framework/core/CustomEvent.h"

namespace orvo {

class FirstInputEvent final : public CustomEvent<FirstInputEvent> {
public:
    static FirstInputEvent Create() { return FirstInputEvent(); }
};

}  // namespace orvo
