// Short display of large numbers, as the currency counters show them.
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
};

}  // namespace orvo
