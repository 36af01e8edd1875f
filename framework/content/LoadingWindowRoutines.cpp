// Showing and hiding the loading window, waiting for it frame by frame.
#include "framework/content/LoadingWindowRoutines.h"

#include "engine/scene/Ref.h"
#include "framework/content/LoadingWindow.h"
#include "framework/core/Orvo.h"
#include "framework/windows/WindowSystem.h"

namespace orvo {
namespace {

// Asks the window to appear or disappear, then polls its visibility once per frame so that a
// caller can await the change. The request is made during the call itself; only the polling is
// left to the returned routine.
engine::Routine WaitUntilVisible(engine::Ref<LoadingWindow> window, bool visible) {
    // A window destroyed meanwhile ends the wait.
    while (window && window->IsVisible() != visible) co_await engine::NextFrame{};
}

}  // namespace

LoadingWindow* ForceGetLoadingWindow() {
    auto* windows = Orvo::GetSystem<WindowSystem>();
    return windows ? windows->ForceGet<LoadingWindow>() : nullptr;
}

engine::Routine AppearLoadingWindowRoutine(LoadingWindow* loadingWindow, LoadingType loadingType) {
    // An empty routine leaves nothing to wait for: OutOnly ends here with the window untouched,
    // while InOnly goes on.
    if (!loadingWindow || !ShowsLoadingWindow(loadingType)) return {};
    loadingWindow->Appear(std::nullopt, std::nullopt);
    return WaitUntilVisible(loadingWindow, true);
}

engine::Routine DisappearLoadingWindowRoutine(LoadingWindow* loadingWindow, LoadingType loadingType) {
    if (!loadingWindow || !HidesLoadingWindow(loadingType)) return {};
    loadingWindow->Disappear(std::nullopt, std::nullopt, false);
    // The raw pointer becomes a Ref here, which lets the poll notice a destroyed window.
    return WaitUntilVisible(loadingWindow, false);
}

}  // namespace orvo
