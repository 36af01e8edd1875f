// The quality level the application settings choose, by the name of the engine's level.
#pragma once

#include <string_view>

namespace orvo {

enum class AppQuality { Low = 0, Medium = 1, High = 2 };

constexpr std::string_view ToString(AppQuality quality) {
    switch (quality) {
        case AppQuality::Low:
            return "Low";
        case AppQuality::Medium:
            return "Medium";
        case AppQuality::High:
            return "High";
    }
    return "";
}

}  // namespace orvo
