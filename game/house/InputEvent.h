// Switches the puzzle input handler on (active true) or off: while it is off no pointer event
// changes anything.
#pragma once

#include "framework/core/CustomEvent.h"

namespace house {

class InputEvent final : public orvo::CustomEvent<InputEvent> {
public:
    static InputEvent Create(bool active) {
        InputEvent e;
        e.active = active;
        return e;
    }
    bool active = false;
};

}  // namespace house
