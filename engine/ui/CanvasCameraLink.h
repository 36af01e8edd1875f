// Lends any camera component with WorldToScreenPoint and ScreenToWorldPoint (glm::vec3 to
// glm::vec3) to canvases: LinkCamera(camera) puts a link on the camera's object and returns it
// for Canvas::SetWorldCamera. The link dies with the camera's object, so canvases forget it then.
#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasCamera.h"

namespace engine::ui {

template <class TCamera>
class CanvasCameraLink : public engine::Component, public CanvasCamera {
public:
    // Without its camera (removed from the object) the link maps points to themselves, as an
    // overlay would.
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const override {
        const TCamera* camera = Camera();
        return camera ? camera->WorldToScreenPoint(world) : world;
    }
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const override {
        const TCamera* camera = Camera();
        return camera ? camera->ScreenToWorldPoint(screen) : screen;
    }

private:
    const TCamera* Camera() const { return sceneObject().template GetComponent<TCamera>(); }
};

template <class TCamera>
CanvasCamera* LinkCamera(TCamera& camera) {
    engine::SceneObject& object = camera.sceneObject();
    if (auto* link = object.template GetComponent<CanvasCameraLink<TCamera>>()) return link;
    return object.template AddComponent<CanvasCameraLink<TCamera>>();
}

}  // namespace engine::ui
