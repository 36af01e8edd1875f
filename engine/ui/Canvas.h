// The root of a piece of UI: how it is drawn (over the screen, in front of a camera, or in the
// world), its draw order among other canvases and the scale of its units. A root canvas in a
// screen mode drives its own rectangle to cover the screen; a canvas below another one is nested
// and only groups drawing (its own sort order when it overrides sorting).
#pragma once

#include <cstddef>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Camera;
}

namespace engine::ui {

class CanvasCamera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public engine::Component {
public:
    // Runs before other components so layouts read this frame's screen size.
    static constexpr int ExecutionOrder = -10000;

    RenderMode renderMode() const { return _renderMode; }
    void SetRenderMode(RenderMode mode);

    // The camera of the screen-space camera and world-space modes. A screen-space camera canvas
    // without a live camera is placed and hit like an overlay; a world-space canvas without one
    // cannot be hit. A camera that is a scene component is forgotten when it is destroyed.
    CanvasCamera* worldCamera() const;
    void SetWorldCamera(CanvasCamera* camera);
    // The engine's camera (linked through CanvasCameraLink); camera() reads it back while it lives.
    void SetWorldCamera(engine::Camera* camera);
    void SetWorldCamera(std::nullptr_t) { SetWorldCamera(static_cast<CanvasCamera*>(nullptr)); }
    engine::Camera* camera() const;

    // Distance in front of the camera at which a screen-space camera canvas stands.
    float planeDistance() const { return _planeDistance; }
    void SetPlaneDistance(float distance);

    // Higher draws later, on top. A nested canvas keeps its parent's order unless it overrides it.
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    bool overrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool value) { _overrideSorting = value; }

    // Screen pixels per canvas unit in the screen modes. With a reference resolution the factor
    // follows the screen: the screen's width or height ratio to it (match 0 or 1) or a blend of
    // the two in log space; otherwise it is the constant set here (1 to start with).
    float scaleFactor() const;
    void SetScaleFactor(float factor);
    void SetReferenceResolution(glm::vec2 resolution, float matchWidthOrHeight);
    void ClearReferenceResolution();

    RectTransform* rectTransform() const;
    bool isRootCanvas() const;
    // The top-most canvas of this one's nesting (itself when it is a root).
    Canvas* rootCanvas() const;
    // The canvas whose draw order this one's elements follow: itself when it is a root or
    // overrides sorting, otherwise its parent's.
    Canvas* sortingCanvas() const;
    int creationIndex() const { return _creationIndex; }

    // Converts through the canvas's camera; an overlay's (or camera-less camera canvas's) world
    // is the screen itself, its z the depth.
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    // A ray through a screen point in world space: origin on the camera plane, direction reaching
    // one unit of depth. False for a world-space canvas without a camera.
    bool ScreenPointToRay(glm::vec2 screenPoint, glm::vec3& origin, glm::vec3& direction) const;
    // Whether the canvas's world is the screen (its hits take any depth).
    bool isScreenOverlay() const;

    // Places a root canvas in a screen mode over the screen at its scale; keeps the anchored
    // positions below it. Runs every frame, before pointer hits, and on enabling.
    void Refresh();
    static void ForceUpdateCanvases();

    // The nearest canvas on this transform or above it, or null. A disabled canvas still lays out
    // its elements; it hides them (and every canvas nested in it) from drawing and the pointer.
    static Canvas* Enclosing(const engine::Transform& transform);
    // Enabled canvases on active objects, in the order they were enabled.
    static const std::vector<engine::Ref<Canvas>>& All();
    static glm::vec2 ScreenSize();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    bool CameraLive() const;

    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    CanvasCamera* _camera = nullptr;
    engine::ObjectId _cameraObject;  // set when the camera is a scene object or component
    engine::Ref<engine::Camera> _engineCamera;
    float _planeDistance = 100;
    int _sortingOrder = 0;
    bool _overrideSorting = false;
    float _scaleFactor = 1;
    glm::vec2 _referenceResolution{0};
    float _match = 0;
    int _creationIndex = 0;
};

}  // namespace engine::ui
