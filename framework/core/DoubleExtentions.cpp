// The short number display and the exact decimal rounding it needs.
#include "framework/core/DoubleExtentions.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

#include "framework/core/ExtentionHelpers.h"

namespace orvo {
namespace {

// Printed this far, a double from 1/256 up is its exact decimal expansion, so the digit after the
// last one kept decides the rounding with no earlier rounding in between (the default printing
// would round half to even on the binary value: 1.125 to "1.12"). Smaller magnitudes only ever
// keep their first digit, which is unaffected.
constexpr int EXACT_DIGITS = 60;

// magnitude (≥ 0) with `decimals` places, rounded half away from zero; grouped puts ',' between
// thousands.
std::string FormatMagnitude(double magnitude, int decimals, bool grouped) {
    std::string exact = fmt::format("{:.{}f}", magnitude, EXACT_DIGITS);
    const size_t point = exact.find('.');
    std::string digits = exact.substr(0, point) + exact.substr(point + 1, static_cast<size_t>(decimals));
    if (exact[point + 1 + static_cast<size_t>(decimals)] >= '5') {
        size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i - 1];
    }
    std::string whole = digits.substr(0, digits.size() - static_cast<size_t>(decimals));
    if (grouped)
        for (size_t at = whole.size(); at > 3; at -= 3) whole.insert(at - 3, 1, ',');
    if (decimals == 0) return whole;
    return whole + "." + digits.substr(digits.size() - static_cast<size_t>(decimals));
}

// "N0": a whole number with grouping; no "-0" for a negative number that rounds to zero.
std::string FormatN0(double num) {
    std::string text = FormatMagnitude(std::fabs(num), 0, true);
    return num < 0 && text != "0" ? "-" + text : text;
}

}  // namespace

std::string DoubleExtentions::AbbrivateNum(double num) {
    if (!std::isfinite(num)) throw std::invalid_argument(fmt::format("AbbrivateNum: {} is not a finite number", num));
    if (num < 1000) return FormatN0(num);

    // The number of whole thousands-steps. Just under a power of 1000 the quotient of logarithms
    // may round up to the whole step; v is then a hair under 1 and still shows as "1.00".
    const int n = static_cast<int>(std::log(num) / std::log(1000.0));
    const double v = num / std::pow(1000.0, n);  // 1 ≤ v < 1000 within rounding
    std::string text = FormatMagnitude(v, 2, false).substr(0, 4);
    const size_t first = text.find_first_not_of('.');
    const size_t last = text.find_last_not_of('.');
    text = text.substr(first, last - first + 1);
    return text + std::string(ExtentionHelpers::CURRENCY_ABBREVATIONS[static_cast<size_t>(n - 1)]);
}

}  // namespace orvo
