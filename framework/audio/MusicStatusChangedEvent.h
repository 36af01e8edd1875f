// The player's music switch has changed; carries the new state.
#pragma once

#include "framework/core/CustomEvent.h"

namespace orvo {

class MusicStatusChangedEvent final : public CustomEvent<MusicStatusChangedEvent> {
public:
    static MusicStatusChangedEvent Create(bool status) {
        MusicStatusChangedEvent e;
        e._status = status;
        return e;
    }
    bool MusicStatus() const { return _status; }

private:
    bool _status = false;
};

}  // namespace orvo
