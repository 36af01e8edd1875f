// The player's vibration switch has changed; carries the new state.
#pragma once

#include "framework/core/CustomEvent.h"

namespace orvo {

class VibrationChangeEvent final : public CustomEvent<VibrationChangeEvent> {
public:
    static VibrationChangeEvent Create(bool vibrationStatus) {
        VibrationChangeEvent e;
        e._vibrationStatus = vibrationStatus;
        return e;
    }
    bool VibrationStatus() const { return _vibrationStatus; }

private:
    bool _vibrationStatus = false;
};

}  // namespace orvo
