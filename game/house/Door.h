// Whether a footprint cell carries a door, and which: the value a room template authors per cell.
#pragma once

namespace house {

struct Door {
    bool isDoor = false;
    int doorId = 0;

    bool operator==(const Door&) const = default;
};

}  // namespace house
