// The game's shared cache of waits: one wait object per duration in milliseconds, made on the
// first request, so routines that wait the same time again allocate nothing.
#pragma once

#include <map>

#include "engine/routine/Routine.h"

namespace house {

class WaitForSecondsFactory {
public:
    // The wait of that many milliseconds (milliseconds ÷ 1000 seconds of scaled time); the same
    // object on every request for the same duration. A negative duration waits no time.
    static const engine::Seconds& GetWaitForSeconds(int milliseconds);

private:
    struct Cache {
        std::map<int, engine::Seconds> _waitForSecondsList;
    };
};

}  // namespace house
