// The suffix table of the short number display: "k", "m", "b", "t", "q", then "aa" … "zz".
// Entry n − 1 is the suffix of 1000 to the power n. Built at compile time.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace orvo {
namespace detail {

inline constexpr size_t CURRENCY_SUFFIX_COUNT = 5 + 26 * 26;

// Every suffix in a slot of three characters (at most two letters and a terminator).
struct CurrencySuffixText {
    std::array<char, CURRENCY_SUFFIX_COUNT * 3> chars{};
};

constexpr CurrencySuffixText MakeCurrencySuffixText() {
    CurrencySuffixText text;
    constexpr std::string_view named = "kmbtq";
    size_t slot = 0;
    for (char c : named) text.chars[3 * slot++] = c;
    for (char first = 'a'; first <= 'z'; ++first)
        for (char second = 'a'; second <= 'z'; ++second) {
            text.chars[3 * slot] = first;
            text.chars[3 * slot + 1] = second;
            ++slot;
        }
    return text;
}

inline constexpr CurrencySuffixText CURRENCY_SUFFIX_TEXT = MakeCurrencySuffixText();

constexpr std::array<std::string_view, CURRENCY_SUFFIX_COUNT> MakeCurrencySuffixes() {
    std::array<std::string_view, CURRENCY_SUFFIX_COUNT> views{};
    for (size_t i = 0; i < CURRENCY_SUFFIX_COUNT; ++i)
        views[i] = std::string_view(&CURRENCY_SUFFIX_TEXT.chars[3 * i], i < 5 ? 1 : 2);
    return views;
}

}  // namespace detail

class ExtentionHelpers {
public:
    static constexpr std::array<std::string_view, detail::CURRENCY_SUFFIX_COUNT> CURRENCY_ABBREVATIONS =
        detail::MakeCurrencySuffixes();
};

}  // namespace orvo
