// How often the desktop ad service has an ad to show: always, never, or one load in N, so the
// not-ready paths of a game can be seen on the desktop.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvo {

struct AdFill {
    enum class Mode { Always, Never, OneIn };
    Mode mode = Mode::Always;
    int n = 1;  // OneIn: one load in n is filled

    static AdFill Always() { return {}; }
    static AdFill Never() { return {.mode = Mode::Never}; }
    static AdFill OneIn(int count) { return {.mode = Mode::OneIn, .n = count}; }

    // "always", "never", or a whole number N from 1 ("one in N"); none for anything else.
    static std::optional<AdFill> Parse(std::string_view text);
    std::string ToString() const;
    bool operator==(const AdFill&) const = default;
};

}  // namespace orvo
