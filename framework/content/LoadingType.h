// Which halves of the loading window's presentation a load performs.
#pragma once

namespace orvo {

enum class LoadingType {
    None = 0,      // the window is not touched
    InAndOut = 1,  // shown before the load and hidden after it
    InOnly = 2,    // shown before the load and left showing
    OutOnly = 3,   // only hidden after the load
};

// The load shows the window before it starts.
constexpr bool ShowsLoadingWindow(LoadingType type) {
    return type == LoadingType::InAndOut || type == LoadingType::InOnly;
}
// The load hides the window after it ends.
constexpr bool HidesLoadingWindow(LoadingType type) {
    return type == LoadingType::InAndOut || type == LoadingType::OutOnly;
}

}  // namespace orvo
