// Reading and naming the desktop ad service's fill setting.
#include "framework/publishing/AdFill.h"

#include <charconv>

namespace orvo {

std::optional<AdFill> AdFill::Parse(std::string_view text) {
    if (text == "always") return Always();
    if (text == "never") return Never();
    int count = 0;
    // Parsing must stop exactly at the end of the text, so "3x" is refused, as are an empty text
    // and a number too big for int. Refusing counts below 1 keeps a parsed n usable as the divisor
    // in DesktopAdService::Loaded.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (error != std::errc() || end != text.data() + text.size() || count < 1) return std::nullopt;
    return OneIn(count);
}

std::string AdFill::ToString() const {
    switch (mode) {
        case Mode::Always:
            return "always";
        case Mode::Never:
            return "never";
        case Mode::OneIn:
            return "one in " + std::to_string(n);
    }
    return "?";
}

}  // namespace orvo
