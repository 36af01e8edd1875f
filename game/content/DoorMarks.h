// The marks door mats show: each door id has a shape and a colour, and no two marks share either,
// so doors that meet are told apart from doors that do not by shape alone as well as by colour
// alone, for people with any of the common colour-vision deficiencies too. Ids beyond the palette
// take the marks over again (id modulo COUNT), so the level checker makes sure that no two ids of
// one level come to look alike.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "engine/core/Color.h"

namespace house {

// Drawn on the mat in the door's own frame ("along" the wall and "across" it), so every shape
// reads the same whichever way the room is turned.
enum class MarkShape { Frame, Disc, Square, Diamond, Plus, Bar, TwoDots, Cross, ThreeDots, DoubleBar };

struct DoorMark {
    MarkShape shape = MarkShape::Disc;
    engine::Color colour = engine::colors::Black;
};

class DoorMarks {
public:
    static constexpr int COUNT = 10;
    // Two colours closer than this (ColourVision's distance) for any vision look alike.
    static constexpr float MIN_COLOUR_DISTANCE = 10;
    // The mat every mark lies on; marks must stand out from it too.
    static constexpr engine::Color PLATE{0xf4 / 255.0f, 0xef / 255.0f, 0xe6 / 255.0f, 1};

    static std::span<const DoorMark> Palette();
    static DoorMark For(int id);
    // Same shape, or colours that some vision cannot tell apart.
    static bool LookAlike(const DoorMark& a, const DoorMark& b);
    static std::string_view ShapeName(MarkShape shape);
};

}  // namespace house
