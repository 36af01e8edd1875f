// Raises the opening loader's limit: its bar climbs in 5 % steps up to this percentage and waits.
#pragma once

#include "framework/core/CustomEvent.h"

namespace orvo {

class SetGameOpenLoadingPercentageEvent final : public CustomEvent<SetGameOpenLoadingPercentageEvent> {
public:
    static SetGameOpenLoadingPercentageEvent Create(int percenatge) {
        SetGameOpenLoadingPercentageEvent e;
        e._percentage = percenatge;
        return e;
    }
    int Percentage() const { return _percentage; }

private:
    int _percentage = 0;
};

}  // namespace orvo
