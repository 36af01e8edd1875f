// The player's sound switch has changed; carries the new state.
#pragma once

#include "framework/core/CustomEvent.h"

namespace orvo {

class SoundStatusChangedEvent final : public CustomEvent<SoundStatusChangedEvent> {
public:
    static SoundStatusChangedEvent Create(bool status) {
        SoundStatusChangedEvent e;
        e._status = status;
        return e;
    }
    bool SoundStatus() const { return _status; }

private:
    bool _status = false;
};

}  // namespace orvo
