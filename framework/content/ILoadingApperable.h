// Showing and hiding the loading window around a load, the same way wherever a load is driven
// (the scene system, the level controllers).
#pragma once

#include "engine/routine/Routine.h"
#include "framework/content/LoadingType.h"

namespace orvo {

class LoadingWindow;

class ILoadingApperable {
public:
    virtual ~ILoadingApperable() = default;
    // Shows the window for InAndOut and InOnly and ends once it is visible; otherwise, or without
    // a window, ends at once.
    virtual engine::Routine AppearLoadingWindow(LoadingWindow* loadingWindow, LoadingType loadingType) = 0;
    // Hides the window for InAndOut and OutOnly and ends once it is no longer visible; otherwise,
    // or without a window, ends at once.
    virtual engine::Routine DisappearLoadingWindow(LoadingWindow* loadingWindow, LoadingType loadingType) = 0;
};

}  // namespace orvo
