// The short number display: its table of results, the suffix table, rounding and bad input.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <set>
#include <stdexcept>
#include <string>

#include "framework/core/DoubleExtentions.h"
#include "framework/core/ExtentionHelpers.h"

namespace {

using orvo::DoubleExtentions;
using orvo::ExtentionHelpers;

TEST(DoubleExtentions, AbbrivateNumTable) {
    struct Case {
        double num;
        const char* text;
    };
    const Case cases[] = {
        // The documented rows.
        {999, "999"},
        {1000, "1.00k"},
        {1234, "1.23k"},
        {9999, "10.0k"},
        {12345, "12.3k"},
        {99999, "100k"},
        {123456, "123k"},
        {999999, "1000k"},
        {1000000, "1.00m"},
        {1234567, "1.23m"},
        {1e18, "1.00aa"},
        // Below 1000 and negative: whole numbers with grouping, never a suffix.
        {0, "0"},
        {12.4, "12"},
        {999.4, "999"},
        {999.5, "1,000"},  // rounds to four digits but stays below the suffix threshold
        {-5, "-5"},
        {-0.4, "0"},
        {-1234.5, "-1,235"},
        {-1234567, "-1,234,567"},
        // Half away from zero on the exact value: 1.125 is exact in binary.
        {1125, "1.13k"},
        {2.5, "3"},
        // Each named suffix, the first two-letter ones and the last one that can occur.
        {1e9, "1.00b"},
        {2.5e12, "2.50t"},
        {7e15, "7.00q"},
        {4.2e19, "42.0aa"},
        {1e21, "1.00ab"},
        {1e93, "1.00az"},
        {1e96, "1.00ba"},
        {DBL_MAX, "179ds"},
    };
    for (const Case& c : cases) EXPECT_EQ(DoubleExtentions::AbbrivateNum(c.num), c.text) << c.num;
}

TEST(DoubleExtentions, EveryPowerOf1000TakesItsOwnSuffix) {
    // Exact powers must not slip to the step below ("1000m" for a billion); just under a power
    // keeps the lower suffix.
    for (int n = 1; n <= 102; ++n) {
        const double power = std::pow(1000.0, n);
        const std::string suffix(ExtentionHelpers::CURRENCY_ABBREVATIONS[static_cast<size_t>(n - 1)]);
        EXPECT_EQ(DoubleExtentions::AbbrivateNum(power), "1.00" + suffix) << n;
        if (n >= 2) {
            const std::string lower(ExtentionHelpers::CURRENCY_ABBREVATIONS[static_cast<size_t>(n - 2)]);
            EXPECT_EQ(DoubleExtentions::AbbrivateNum(power * 0.9999999), "1000" + lower) << n;
        }
    }
}

TEST(DoubleExtentions, NumbersThatAreNotFiniteAreRefused) {
    for (double bad : {NAN, INFINITY, -INFINITY})
        EXPECT_THROW(DoubleExtentions::AbbrivateNum(bad), std::invalid_argument) << bad;
}

TEST(DoubleExtentions, WholeNumbersWithAndWithoutGrouping) {
    struct Case {
        double num;
        const char* n0;
        const char* digits;
    };
    // The separator is always ',' and never depends on the machine's language.
    const Case cases[] = {
        {0, "0", ""},
        {0.4, "0", ""},
        {-0.4, "0", ""},
        {0.5, "1", "1"},
        {999, "999", "999"},
        {1000, "1,000", "1000"},
        {999999.5, "1,000,000", "1000000"},
        {1234567.5, "1,234,568", "1234568"},
        {-1234.5, "-1,235", "-1235"},
        {1e21, "1,000,000,000,000,000,000,000", "1000000000000000000000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DoubleExtentions::ToN0(c.num), c.n0) << c.num;
        EXPECT_EQ(DoubleExtentions::ToDigits(c.num), c.digits) << c.num;
    }
    for (double bad : {NAN, INFINITY}) {
        EXPECT_THROW(DoubleExtentions::ToN0(bad), std::invalid_argument);
        EXPECT_THROW(DoubleExtentions::ToDigits(bad), std::invalid_argument);
    }
}

TEST(ExtentionHelpers, SuffixTable) {
    const auto& table = ExtentionHelpers::CURRENCY_ABBREVATIONS;
    static_assert(ExtentionHelpers::CURRENCY_ABBREVATIONS.size() == 681);
    static_assert(ExtentionHelpers::CURRENCY_ABBREVATIONS[5] == "aa");
    const char* named[] = {"k", "m", "b", "t", "q"};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(table[i], named[i]);
    EXPECT_EQ(table[5], "aa");
    EXPECT_EQ(table[6], "ab");
    EXPECT_EQ(table[30], "az");
    EXPECT_EQ(table[31], "ba");
    EXPECT_EQ(table[680], "zz");
    // Positions 5 on: every two-letter lowercase text once, in alphabetical order.
    std::set<std::string_view> seen;
    for (size_t i = 5; i < table.size(); ++i) {
        ASSERT_EQ(table[i].size(), 2u) << i;
        EXPECT_TRUE(table[i][0] >= 'a' && table[i][0] <= 'z' && table[i][1] >= 'a' && table[i][1] <= 'z');
        if (i > 5) {
            EXPECT_LT(table[i - 1], table[i]) << i;
        }
        seen.insert(table[i]);
    }
    EXPECT_EQ(seen.size(), 676u);
}

}  // namespace
