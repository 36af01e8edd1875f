// The colour a door's mat shows for its id: doors that meet share an id, so they share a colour.
#pragma once

#include <array>

#include "engine/core/Color.h"

namespace house {

inline engine::Color DoorColour(int id) {
    static constexpr std::array<engine::Color, 8> palette{{
        {0.90f, 0.30f, 0.25f, 1},
        {0.25f, 0.55f, 0.90f, 1},
        {0.95f, 0.75f, 0.20f, 1},
        {0.35f, 0.75f, 0.35f, 1},
        {0.65f, 0.40f, 0.80f, 1},
        {0.95f, 0.55f, 0.20f, 1},
        {0.30f, 0.80f, 0.80f, 1},
        {0.85f, 0.45f, 0.65f, 1},
    }};
    const int index = ((id % static_cast<int>(palette.size())) + static_cast<int>(palette.size())) %
                      static_cast<int>(palette.size());
    return palette[static_cast<size_t>(index)];
}

}  // namespace house
