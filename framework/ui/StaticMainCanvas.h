// The window that carries the permanent user interface and the safe-area panel under which
// pop-ups and hand tutorials are placed. The panel is the first active safe-area fitter below the
// canvas, found on first use and kept.
#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "framework/windows/BaseWindow.h"

namespace orvo {

class StaticMainCanvas : public BaseWindow {
public:
    // The safe-area panel; none when the canvas has no active fitter below it (asked again then).
    engine::ui::RectTransform* SafeAreaRectTransform();

    // The base initialisation, then the canvas's plane distance (WindowSystem::PLANE_DISTANCE).
    void Initialize() override;

private:
    engine::Ref<engine::ui::RectTransform> safeAreaTransform;
};

}  // namespace orvo
