// The static canvas's safe-area panel.
#include "framework/ui/StaticMainCanvas.h"

#include "engine/ui/SafeAreaFitter.h"
#include "framework/windows/WindowSystem.h"

namespace orvo {

// Finds and keeps the safe-area panel, and puts the canvas at the windows' shared plane distance.
engine::ui::RectTransform* StaticMainCanvas::SafeAreaRectTransform() {
    if (engine::ui::RectTransform* found = safeAreaTransform.Get()) return found;
    auto* fitter = GetComponentInChildren<engine::ui::SafeAreaFitter>();
    // A fitter without a RectTransform leaves the reference empty, so the next call searches
    // again.
    safeAreaTransform = fitter ? dynamic_cast<engine::ui::RectTransform*>(&fitter->transform()) : nullptr;
    return safeAreaTransform.Get();
}

void StaticMainCanvas::Initialize() {
    // Goes first because it ensures the canvas is cached before Canvas() is read.
    BaseWindow::Initialize();
    if (engine::ui::Canvas* canvas = Canvas()) canvas->SetPlaneDistance(WindowSystem::PLANE_DISTANCE);
}

}  // namespace orvo
