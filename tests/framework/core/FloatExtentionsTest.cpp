// Clamped interpolation and remapping.
#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/core/FloatExtentions.h"

namespace {

using orvo::FloatExtentions;

TEST(FloatExtentions, LerpClampsAndHitsItsEndsExactly) {
    struct Case {
        float value;
        double start, end, expected;
    };
    // Values outside 0 to 1 act as the nearer end: -3 gives the start and 7 the end. Inside, 0.25
    // from 10 to -10 is 10 - 20 × 0.25 = 5.
    const Case cases[] = {
        {0.5f, 2, 4, 3},
        {0.25f, 10, -10, 5},
        {-3, 0.3, -0.1, 0.3},
        {0, 0.3, -0.1, 0.3},
        // start + (end − start) × 1 would give -0.10000000000000003 and 0 here.
        {1, 0.3, -0.1, -0.1},
        {7, 0.3, -0.1, -0.1},
        {1, -1e20, 3, 3},
    };
    // Compared without tolerance, because the ends must come back exactly.
    for (const Case& c : cases) EXPECT_EQ(FloatExtentions::Lerp(c.value, c.start, c.end), c.expected) << c.value;
}

// A float can't hold 5e11 exactly, so arithmetic done in float would miss the expected value.
TEST(FloatExtentions, LerpOfAFloatValueIsComputedInDouble) {
    EXPECT_DOUBLE_EQ(FloatExtentions::Lerp(0.5f, 0, 1e12), 5e11);
}

TEST(FloatExtentions, Remap) {
    EXPECT_FLOAT_EQ(FloatExtentions::Remap(5, 0, 10, 100, 200), 150);
    EXPECT_FLOAT_EQ(FloatExtentions::Remap(15, 0, 10, 100, 200), 250);  // not clamped
    // (2 - 4) / (0 - 4) = 0.5, so a falling source range needs no special case.
    EXPECT_FLOAT_EQ(FloatExtentions::Remap(2, 4, 0, 0, 1), 0.5f);       // reversed source range
    // A source range from 3 to 3 has no width to divide by, so it is refused.
    EXPECT_THROW(FloatExtentions::Remap(1, 3, 3, 0, 1), std::invalid_argument);
}

}  // namespace
