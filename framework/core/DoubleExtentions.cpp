// The short number display and the exact decimal rounding it needs.
#include "framework/core/DoubleExtentions.h"

#include <fmt/format.h>

#include <cmath>
#include <iterator>
#include <stdexcept>
#include <string_view>

#include "framework/core/ExtentionHelpers.h"

namespace orvo {
namespace {

// Printed this far, a double from 1/256 up is its exact decimal expansion, so the digit after the
// last one kept decides the rounding with no earlier rounding in between (the default printing
// would round half to even on the binary value: 1.125 to "1.12"). Smaller magnitudes only ever
// keep their first digit, which is unaffected.
constexpr int EXACT_DIGITS = 60;

// magnitude (≥ 0) with `decimals` places, rounded half away from zero; grouped puts ',' between
// thousands. The digits are worked on in stack buffers, so a short result allocates nothing (the
// counters format a number every frame).
std::string FormatMagnitude(double magnitude, int decimals, bool grouped) {
    fmt::memory_buffer exact;
    fmt::format_to(std::back_inserter(exact), "{:.{}f}", magnitude, EXACT_DIGITS);
    const std::string_view text(exact.data(), exact.size());
    const size_t point = text.find('.');
    const auto places = static_cast<size_t>(decimals);
    // The kept digits, whole part and places, with room for a carry into a new first digit.
    fmt::memory_buffer digits;
    digits.push_back('0');
    digits.append(text.substr(0, point));
    digits.append(text.substr(point + 1, places));
    if (text[point + 1 + places] >= '5') {
        size_t i = digits.size();
        while (digits[i - 1] == '9') digits[--i] = '0';
        ++digits[i - 1];
    }
    const size_t skip = digits[0] == '0' ? 1 : 0;
    const size_t wholeCount = digits.size() - places - skip;
    const char* whole = digits.data() + skip;
    fmt::memory_buffer out;
    for (size_t i = 0; i < wholeCount; ++i) {
        if (grouped && i > 0 && (wholeCount - i) % 3 == 0) out.push_back(',');
        out.push_back(whole[i]);
    }
    if (decimals > 0) {
        out.push_back('.');
        out.append(std::string_view(whole + wholeCount, places));
    }
    return {out.data(), out.size()};
}

// A whole number with a '-' in front when negative, but no "-0" for one that rounds to zero.
std::string Signed(double num, bool grouped) {
    std::string text = FormatMagnitude(std::fabs(num), 0, grouped);
    if (num < 0 && text != "0") text.insert(text.begin(), '-');
    return text;
}

}  // namespace

std::string DoubleExtentions::ToN0(double num) {
    if (!std::isfinite(num)) throw std::invalid_argument(fmt::format("ToN0: {} is not a finite number", num));
    return Signed(num, true);
}

std::string DoubleExtentions::ToDigits(double num) {
    if (!std::isfinite(num)) throw std::invalid_argument(fmt::format("ToDigits: {} is not a finite number", num));
    std::string text = Signed(num, false);
    if (text == "0") text.clear();
    return text;
}

std::string DoubleExtentions::AbbrivateNum(double num) {
    if (!std::isfinite(num)) throw std::invalid_argument(fmt::format("AbbrivateNum: {} is not a finite number", num));
    if (num < 1000) return Signed(num, true);

    // The number of whole thousands-steps. Just under a power of 1000 the quotient of logarithms
    // may round up to the whole step; v is then a hair under 1 and still shows as "1.00".
    const int n = static_cast<int>(std::log(num) / std::log(1000.0));
    const double v = num / std::pow(1000.0, n);  // 1 ≤ v < 1000 within rounding
    std::string text = FormatMagnitude(v, 2, false).substr(0, 4);
    const size_t first = text.find_first_not_of('.');
    const size_t last = text.find_last_not_of('.');
    text = text.substr(first, last - first + 1);
    text += ExtentionHelpers::CURRENCY_ABBREVATIONS[static_cast<size_t>(n - 1)];
    return text;
}

}  // namespace orvo
