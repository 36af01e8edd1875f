// Show and hide for any window pointer, doing nothing for none, so a ForceGet result can be shown
// in one statement: orvo::Show(windows->ForceGet<GameWonWindow>());
#pragma once

#include <optional>

#include "framework/windows/IWindow.h"

namespace orvo {

inline void Show(IWindow* iWindow, std::optional<float> delay = std::nullopt,
                 std::optional<float> duration = std::nullopt) {
    if (iWindow) iWindow->Appear(delay, duration);
}

inline void Hide(IWindow* iWindow, std::optional<float> delay = std::nullopt,
                 std::optional<float> duration = std::nullopt) {
    if (iWindow) iWindow->Disappear(delay, duration, false);
}

}  // namespace orvo
