// How colours look to people with the common colour-vision deficiencies, and how far apart two
// colours look, so that marks meant to differ can be checked to differ for everyone.
//
// Simulation: Machado, Oliveira and Fernandes (2009) at full severity (protanopia, deuteranopia,
// tritanopia), applied to linear RGB. Distance: Euclidean distance in Oklab, times 100 (about 2 is
// the smallest difference anyone notices; 10 reads as plainly different at a glance).
#pragma once

#include <array>

#include "engine/core/Color.h"

namespace house {

enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };

inline constexpr std::array<Vision, 4> ALL_VISIONS{Vision::Normal, Vision::Protanopia, Vision::Deuteranopia,
                                                   Vision::Tritanopia};

class ColourVision {
public:
    // Colours are sRGB in 0..1 (as content writes them); alpha is kept.
    static engine::Color Simulate(engine::Color colour, Vision vision);
    // How far apart a and b look to someone with this vision.
    static float Distance(engine::Color a, engine::Color b, Vision vision);
    // The smallest of the distances over every vision above.
    static float LeastDistance(engine::Color a, engine::Color b);
};

}  // namespace house
