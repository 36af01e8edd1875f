// The door-mark palette. Its colours were chosen for the largest least distance under every
// simulated vision, light against dark as well as hue against hue.
#include "game/content/DoorMarks.h"

#include "game/content/ColourVision.h"

namespace house {

namespace {

constexpr engine::Color Hex(unsigned rgb) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, 1};
}

constexpr std::array<DoorMark, DoorMarks::COUNT> PALETTE{{
    {MarkShape::Frame, Hex(0x1a1a1a)},      // black
    {MarkShape::Disc, Hex(0xd7263d)},       // red
    {MarkShape::Square, Hex(0x7fd4ff)},     // sky blue
    {MarkShape::Diamond, Hex(0xffd21f)},    // yellow
    {MarkShape::Plus, Hex(0x00a6a6)},       // teal
    {MarkShape::Bar, Hex(0xf58231)},        // orange
    {MarkShape::TwoDots, Hex(0xaa00ff)},    // violet
    {MarkShape::Cross, Hex(0x4a148c)},      // deep purple
    {MarkShape::ThreeDots, Hex(0xb388ff)},  // lavender
    {MarkShape::DoubleBar, Hex(0x8b1e2d)},  // maroon
}};

}  // namespace

std::span<const DoorMark> DoorMarks::Palette() { return PALETTE; }

DoorMark DoorMarks::For(int id) { return PALETTE[static_cast<size_t>(((id % COUNT) + COUNT) % COUNT)]; }

bool DoorMarks::LookAlike(const DoorMark& a, const DoorMark& b) {
    return a.shape == b.shape || ColourVision::LeastDistance(a.colour, b.colour) < MIN_COLOUR_DISTANCE;
}

std::string_view DoorMarks::ShapeName(MarkShape shape) {
    switch (shape) {
        case MarkShape::Frame:
            return "frame";
        case MarkShape::Disc:
            return "disc";
        case MarkShape::Square:
            return "square";
        case MarkShape::Diamond:
            return "diamond";
        case MarkShape::Plus:
            return "plus";
        case MarkShape::Bar:
            return "bar";
        case MarkShape::TwoDots:
            return "two dots";
        case MarkShape::Cross:
            return "cross";
        case MarkShape::ThreeDots:
            return "three dots";
        case MarkShape::DoubleBar:
            return "double bar";
    }
    return "?";
}

}  // namespace house
