// Counters the game keeps for ever (games won, the level number shown) stop at the largest int
// instead of wrapping to a negative number.
#pragma once

#include <limits>

namespace orvo {

inline void CountOneMore(int& counter) {
    if (counter < std::numeric_limits<int>::max()) ++counter;
}

}  // namespace orvo
