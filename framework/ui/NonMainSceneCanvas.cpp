// The canvas handed to the UI camera.
#include "framework/ui/NonMainSceneCanvas.h"

#include "engine/scene/SceneObject.h"
#include "framework/core/CameraSystem.h"
#include "framework/core/Orvo.h"
#include "framework/windows/WindowSystem.h"

namespace orvo {

// Looks up the canvas on its own object, keeps it, and at creation sets it to draw through the UI
// camera.
engine::ui::Canvas* NonMainSceneCanvas::canvas() {
    if (!_canvas) _canvas = GetComponent<engine::ui::Canvas>();
    return _canvas.Get();
}

void NonMainSceneCanvas::OnCreate() {
    engine::ui::Canvas* own = canvas();
    if (!own) return;
    own->SetRenderMode(engine::ui::RenderMode::ScreenSpaceCamera);
    CameraSystem* cameras = Orvo::GetSystem<CameraSystem>();
    // With no camera system the canvas is given no camera, but the plane distance is still set.
    own->SetWorldCamera(cameras ? cameras->UICamera() : nullptr);
    own->SetPlaneDistance(WindowSystem::PLANE_DISTANCE);
}

}  // namespace orvo
