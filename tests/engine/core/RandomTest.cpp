// The random source: bounds, repeatability by seed, and the reset to the default seed.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/Random.h"
#include "support/WorldTest.h"

namespace {

using engine::Random;
using RandomTest = testing_support::WorldTest;

// With five possible values, the chance that 2000 draws miss one is practically nil, so the set
// shows exactly which values can occur.
TEST_F(RandomTest, WholeRangeIncludesTheLowerBoundAndExcludesTheUpper) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(-2, 3));
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
}

TEST_F(RandomTest, EmptyRangesGiveTheLowerBound) {
    EXPECT_EQ(Random::Range(4, 4), 4);
    // A reversed range counts as empty and also gives its first argument.
    EXPECT_EQ(Random::Range(4, 1), 4);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

// The range is very narrow on purpose: near 1 there are fewer than a thousand floats in it, so
// rounding in the scaling could easily land on the excluded upper bound.
TEST_F(RandomTest, FloatRangeStaysInsideItsBounds) {
    for (int i = 0; i < 2000; ++i) {
        float v = Random::Range(1.0f, 1.0001f);
        ASSERT_GE(v, 1.0f);
        ASSERT_LT(v, 1.0001f);
    }
}

TEST_F(RandomTest, SameSeedSameDraws) {
    auto draw = [] {
        std::vector<int> out;
        out.reserve(20);
        for (int i = 0; i < 20; ++i) out.push_back(Random::Range(0, 1000));
        return out;
    };
    Random::SetSeed(42);
    auto first = draw();
    Random::SetSeed(42);
    EXPECT_EQ(draw(), first);
    Random::SetSeed(43);
    EXPECT_NE(draw(), first);
}

TEST_F(RandomTest, ProcessResetReturnsToTheDefaultSeed) {
    // Any seed other than the default, so that the reset has something to undo.
    Random::SetSeed(7);
    NewProcess();
    EXPECT_EQ(Random::Seed(), Random::DefaultSeed);
    // With about a billion possible values, two draws would hardly agree by luck.
    int afterReset = Random::Range(0, 1 << 30);
    Random::SetSeed(Random::DefaultSeed);
    EXPECT_EQ(Random::Range(0, 1 << 30), afterReset);
}

}  // namespace
