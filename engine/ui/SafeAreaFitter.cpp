// Safe-area anchors.
#include "engine/ui/SafeAreaFitter.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Turns the safe area into anchor fractions: an area from y 100 with height 1800 on a screen 2000
// high gives 0.05 and 0.95. Each frame the current area and screen size are compared with those
// last applied, and a difference applies the anchors again. The conform setters use the same path
// by storing a screen size of -1, which no longer matches.
bool SafeAreaFitter::Fit(RectTransform& rect, engine::Rect safeArea, glm::vec2 screen, bool conformX, bool conformY) {
    if (screen.x < 1 || screen.y < 1) return false;
    glm::vec2 min{safeArea.x / screen.x, safeArea.y / screen.y};
    glm::vec2 max{(safeArea.x + safeArea.width) / screen.x, (safeArea.y + safeArea.height) / screen.y};
    // Comes before the sign test, so a negative inset on an ignored axis doesn't reject the fit.
    if (!conformX) {
        min.x = 0;
        max.x = 1;
    }
    if (!conformY) {
        min.y = 0;
        max.y = 1;
    }
    // NaN fails these tests as well.
    if (!(min.x >= 0 && min.y >= 0 && max.x >= 0 && max.y >= 0)) return false;
    rect.SetAnchors(min, max);
    return true;
}

void SafeAreaFitter::SetConformX(bool value) {
    _conformX = value;
    _lastScreen = glm::vec2(-1);  // apply again on the next frame
}

void SafeAreaFitter::SetConformY(bool value) {
    _conformY = value;
    _lastScreen = glm::vec2(-1);
}

void SafeAreaFitter::OnCreate() {
    if (!dynamic_cast<RectTransform*>(&transform())) {
        engine::Log::Write(engine::LogType::Error,
                           "Cannot apply safe area - no RectTransform found on " + sceneObject().name());
        engine::Destroy(this);
        return;
    }
    Apply();
}

void SafeAreaFitter::OnUpdate() {
    if (engine::Application::safeArea() != _lastSafeArea || Canvas::ScreenSize() != _lastScreen) Apply();
}

void SafeAreaFitter::Apply() {
    auto* rect = dynamic_cast<RectTransform*>(&transform());
    if (!rect) return;
    // Remembered before the fit and whatever its result, so a rejected area isn't tried again
    // until something changes.
    _lastSafeArea = engine::Application::safeArea();
    _lastScreen = Canvas::ScreenSize();
    Fit(*rect, _lastSafeArea, _lastScreen, _conformX, _conformY);
}

}  // namespace engine::ui
