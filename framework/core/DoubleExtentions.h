// Short display of large numbers and plain whole numbers, as the currency counters show them.
#pragma once

#include <string>

namespace orvo {

class DoubleExtentions {
public:
    // Below 1000 (negative numbers included): the whole number with ',' grouping ("N0"). From
    // 1000 on: the value in its largest whole power of 1000 with two decimals, cut to four
    // characters without a dangling '.', and the power's suffix: 1234 → "1.23k", 99999 → "100k",
    // 999999 → "1000k", 1e18 → "1.00aa". Rounding is half away from zero. A number that is not
    // finite is an std::invalid_argument.
    static std::string AbbrivateNum(double num);
    // "N0": the whole number, rounded half away from zero, with ',' between thousands whatever the
    // machine's language, so an amount reads the same on every phone: 1234567.5 → "1,234,568".
    static std::string ToN0(double num);
    // "#": the whole number's digits alone, and an empty text for a number that rounds to 0.
    static std::string ToDigits(double num);
    // Both take finite numbers only, as AbbrivateNum.
};

}  // namespace orvo
