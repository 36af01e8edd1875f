// Door marks: every two marks of the palette differ in shape and in colour for normal vision and
// for protanopia, deuteranopia and tritanopia, and stand out from the mat they lie on.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <set>

#include "game/content/ColourVision.h"
#include "game/content/DoorMarks.h"

namespace {

using house::ColourVision;
using house::DoorMarks;
using house::Vision;

engine::Color Hex(unsigned rgb) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, 1};
}

TEST(ColourVision, NormalVisionSeesColoursAsTheyAre) {
    const engine::Color colour = Hex(0x7fd4ff);
    const engine::Color seen = ColourVision::Simulate(colour, Vision::Normal);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(seen[i], colour[i], 1e-4f);
    EXPECT_NEAR(ColourVision::Distance(colour, colour, Vision::Tritanopia), 0, 1e-4f);
}

TEST(ColourVision, KnownConfusionsCollapseOnlyForTheirDeficiency) {
    struct Case {
        unsigned a, b;
        Vision confusedBy;
    };
    // A red and an olive of like lightness (protanopia), a brick red and an olive green
    // (deuteranopia); tritanopia keeps both pairs apart.
    const Case cases[] = {{0xff0000, 0x666600, Vision::Protanopia}, {0xcc3333, 0x808000, Vision::Deuteranopia}};
    for (const Case& c : cases) {
        EXPECT_GT(ColourVision::Distance(Hex(c.a), Hex(c.b), Vision::Normal), 20) << std::hex << c.a;
        EXPECT_LT(ColourVision::Distance(Hex(c.a), Hex(c.b), c.confusedBy), 3) << std::hex << c.a;
        EXPECT_LT(ColourVision::LeastDistance(Hex(c.a), Hex(c.b)), 3);
        EXPECT_GT(ColourVision::Distance(Hex(c.a), Hex(c.b), Vision::Tritanopia), 20) << std::hex << c.a;
    }
    // Pure red seen without L cones keeps about half its linear red and loses its saturation.
    const engine::Color red = ColourVision::Simulate(Hex(0xff0000), Vision::Protanopia);
    EXPECT_LT(red.r, 0.8f);
    EXPECT_GT(red.g, 0.2f);
}

TEST(DoorMarks, EveryTwoMarksDifferInShapeAndInColourForEveryVision) {
    const auto palette = DoorMarks::Palette();
    ASSERT_EQ(palette.size(), static_cast<size_t>(DoorMarks::COUNT));
    std::set<house::MarkShape> shapes;
    float least = 1e9f;
    std::string closest;
    for (size_t i = 0; i < palette.size(); ++i) {
        shapes.insert(palette[i].shape);
        for (size_t j = 0; j < i; ++j)
            for (Vision vision : house::ALL_VISIONS) {
                float d = ColourVision::Distance(palette[i].colour, palette[j].colour, vision);
                if (d < least)
                    least = d, closest = fmt::format("marks {} and {}, vision {}", j, i, static_cast<int>(vision));
                EXPECT_FALSE(DoorMarks::LookAlike(palette[i], palette[j])) << i << " and " << j;
            }
        for (Vision vision : house::ALL_VISIONS)
            EXPECT_GE(ColourVision::Distance(palette[i].colour, DoorMarks::PLATE, vision),
                      DoorMarks::MIN_COLOUR_DISTANCE)
                << "mark " << i << " fades into its mat";
    }
    EXPECT_EQ(shapes.size(), palette.size()) << "every mark has a shape of its own";
    EXPECT_GE(least, DoorMarks::MIN_COLOUR_DISTANCE) << closest;
}

TEST(DoorMarks, IdsTakeTheMarksOverAgainPastThePalette) {
    EXPECT_TRUE(DoorMarks::LookAlike(DoorMarks::For(1), DoorMarks::For(1 + DoorMarks::COUNT)));
    EXPECT_FALSE(DoorMarks::LookAlike(DoorMarks::For(1), DoorMarks::For(2)));
    EXPECT_EQ(DoorMarks::For(DoorMarks::COUNT).shape, DoorMarks::For(0).shape);
    // A mark of another shape but a colour some vision confuses with it still looks alike.
    house::DoorMark red{house::MarkShape::Disc, Hex(0xff0000)};
    house::DoorMark olive{house::MarkShape::Square, Hex(0x666600)};
    EXPECT_TRUE(DoorMarks::LookAlike(red, olive));
}

}  // namespace
