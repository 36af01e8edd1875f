// The pointer read into the cursor.
#include "framework/input/FingerCursorController.h"

#include "engine/core/Application.h"
#include "engine/input/Gestures.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/CameraSystem.h"
#include "framework/core/Orvo.h"
#include "framework/ui/TemplateField.h"

namespace orvo {
namespace {

// Each update takes the first finger's screen position, turns it into a viewport fraction and
// scales that by the size of the cursor's parent rectangle to place the cursor. Initialize must
// run first, as it reads that size and prepares the cursor.
glm::vec2 ToViewport(glm::vec2 screen) {
    CameraSystem* cameras = Orvo::GetSystem<CameraSystem>();
    if (engine::Camera* ui = cameras ? cameras->UICamera() : nullptr)
        return glm::vec2(ui->ScreenToViewportPoint(glm::vec3(screen, 0)));
    // Without a UI camera the whole screen is the viewport.
    const glm::vec2 screenSize(engine::Application::screenWidth(), engine::Application::screenHeight());
    // Avoids dividing by a zero screen size; the cursor then goes to the bottom-left corner.
    return screenSize.x >= 1 && screenSize.y >= 1 ? screen / screenSize : glm::vec2(0);
}

}  // namespace

void FingerCursorController::OnCreate() {
    cursor = GetComponentInChildren<BaseCursor>(true);
    RequireTemplateField(*this, "FingerCursorController", "cursor", static_cast<bool>(cursor));
}

void FingerCursorController::Initialize() {
    BaseCursor* own = cursor.Get();
    if (!own) return;
    own->Initialize();
    const engine::Transform* parent = own->transform().parent();
    const auto* parentRect = parent ? dynamic_cast<const engine::ui::RectTransform*>(parent) : nullptr;
    // Read once, so a parent resized later needs another Initialize. Without a rectangle as parent
    // the size is zero and every position falls on the corner.
    size = parentRect ? parentRect->size() : glm::vec2(0);
}

void FingerCursorController::DeInitialize() {
    if (BaseCursor* own = cursor.Get()) own->DeInitialize();
}

void FingerCursorController::SetActive(bool activate) {
    if (BaseCursor* own = cursor.Get()) own->SetActivation(activate);
}

// Toggles the cursor's whole object, whereas SetActive goes through the cursor's own
// SetActivation.
void FingerCursorController::Editor_OpenOrCloseFingerCursor() {
    if (BaseCursor* own = cursor.Get()) own->sceneObject().SetActive(!own->sceneObject().activeSelf());
}

void FingerCursorController::OnUpdate() {
    BaseCursor* own = cursor.Get();
    const auto& fingers = engine::Gestures::fingers();
    if (!own || fingers.empty()) return;
    const engine::Finger& pointer = fingers.front();
    const glm::vec2 viewport = ToViewport(pointer.screenPosition);
    // A viewport point of (0.5, 0.25) in a 1000 by 800 parent gives (500, 200, 0).
    own->SetPosition({viewport.x * size.x, viewport.y * size.y, 0});
    // Down wins if both flags are set; with neither, the cursor keeps its pressed or released look
    // while it follows.
    if (pointer.down)
        own->SetState(true);
    else if (pointer.up)
        own->SetState(false);
}

}  // namespace orvo
