// Whether a touch would reach the game now, and where to press a button.
#include "support/TouchHelpers.h"

#include <array>

#include "engine/core/Application.h"
#include "engine/scene/Find.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "framework/content/LoadingWindow.h"
#include "framework/input/InputSystem.h"

namespace testing_support {

bool IsInputOpenAt(glm::vec2 screenPoint) {
    // Found, never made: asking must not bring an input system into a world without one.
    auto* input = engine::FindObjectOfType<orvo::InputSystem>();
    if (!input || !input->IsEnabled()) return false;
    // The loading window stops blocking for the first frame of its hide and blocks again while it
    // fades: a point it does not cover at that moment is covered the frame after.
    for (const orvo::LoadingWindow* loading : engine::FindObjectsOfType<orvo::LoadingWindow>())
        if (loading->IsVisible() || loading->IsAppearing() || loading->IsDisappearing()) return false;
    return !engine::ui::EventSystem::IsPointerOverUI(screenPoint);
}

bool WaitUntilInputOpen(engine::HeadlessRuntime& runtime, double timeoutSeconds, std::optional<glm::vec2> screenPoint) {
    const glm::vec2 point = screenPoint.value_or(glm::vec2(static_cast<float>(engine::Application::screenWidth()),
                                                           static_cast<float>(engine::Application::screenHeight())) *
                                                 0.5f);
    return runtime.RunUntil([point] { return IsInputOpenAt(point); }, timeoutSeconds);
}

std::optional<glm::vec2> ScreenMiddleOf(engine::SceneObject& uiObject) {
    engine::ui::RectTransform& rect = engine::ui::RectOf(uiObject);
    const engine::ui::Canvas* canvas = engine::ui::Canvas::Enclosing(rect);
    if (!canvas) return std::nullopt;
    std::array<glm::vec3, 4> corners{};
    rect.GetWorldCorners(corners);
    return glm::vec2(canvas->WorldToScreenPoint((corners[0] + corners[2]) / 2.0f));
}

}  // namespace testing_support
