// Sent when the player pops the bubble; carries the pops of this level and of all time.
#pragma once

#include "framework/core/CustomEvent.h"

namespace pop {

// guide: event
class PopEvent final : public orvo::CustomEvent<PopEvent> {
public:
    static PopEvent Create(int levelPops, int totalPops) {
        PopEvent e;
        e._levelPops = levelPops;
        e._totalPops = totalPops;
        return e;
    }
    int LevelPops() const { return _levelPops; }
    int TotalPops() const { return _totalPops; }

private:
    int _levelPops = 0;
    int _totalPops = 0;
};
// guide: end event

}  // namespace pop
