// A camera: how a part of the screen sees the world. It looks along its transform's forward (+z
// local) with its transform's up, orthographic or perspective, and converts points between world,
// viewport and screen.
//
// Screen points are pixels with the origin at the bottom-left of the screen; viewport points run
// 0 to 1 across the camera's own rectangle of the screen. In both, z is the distance from the
// camera along its forward. The camera's scale is ignored.
#pragma once

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Application.h"
#include "engine/core/Color.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Ray.h"
#include "engine/scene/Component.h"

namespace engine {

// What the renderer does to the camera's rectangle before drawing it.
enum class CameraClearFlags { SolidColor, DepthOnly, Nothing };

class Camera : public Component {
public:
    // Setters check their values and throw std::invalid_argument naming the setting.
    bool orthographic() const { return _orthographic; }
    void SetOrthographic(bool orthographic) { _orthographic = orthographic; }
    // Half the view's height in world units.
    float orthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size);  // > 0
    // The vertical field of view in degrees.
    float fieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees);  // between 0 and 180, both excluded
    float nearClipPlane() const { return _near; }
    float farClipPlane() const { return _far; }
    void SetNearClipPlane(float distance);  // 0 < near < far
    void SetFarClipPlane(float distance);
    void SetClipPlanes(float nearDistance, float farDistance);

    // The camera's part of the screen, normalised (0 to 1 on both axes, origin bottom-left); the
    // whole screen by default.
    Rect rect() const { return _rect; }
    void SetRect(Rect normalised);  // width and height > 0
    // The same in pixels of the current screen (Application::screenWidth() and screenHeight).
    Rect pixelRect() const;
    void SetPixelRect(Rect pixels);
    // Width over height of pixelRect; throws std::logic_error while the screen has no pixels.
    float aspect() const;

    // Cameras draw in increasing depth; a higher one draws over a lower one.
    float depth() const { return _depth; }
    void SetDepth(float depth);
    // With SolidColor the rectangle is first filled with clearColor.
    CameraClearFlags clearFlags() const { return _clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { _clearFlags = flags; }
    Color clearColor() const { return _clearColor; }
    void SetClearColor(Color color) { _clearColor = color; }
    // Objects on other layers are not drawn by this camera.
    LayerMask cullingMask() const { return _cullingMask; }
    void SetCullingMask(LayerMask mask) { _cullingMask = mask; }

    // World to camera space: x right, y up, z forward (the distance in front of the camera).
    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 cameraToWorldMatrix() const;
    // Camera space to clip space with the usual GL depth range: the near plane maps to −1, the
    // far plane to +1, and points in front of the camera have w > 0. The renderer draws with
    // projectionMatrix() * worldToCameraMatrix() into pixelRect().
    glm::mat4 projectionMatrix() const;

    glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
    glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    glm::vec3 ScreenToViewportPoint(glm::vec3 screen) const;
    glm::vec3 ViewportToScreenPoint(glm::vec3 viewport) const;
    // A ray from the near plane through the point (x, y; z is not read): along forward for an
    // orthographic camera, away from the camera's position for a perspective one.
    Ray ScreenPointToRay(glm::vec2 screen) const;
    Ray ScreenPointToRay(glm::vec3 screen) const { return ScreenPointToRay(glm::vec2(screen)); }
    Ray ViewportPointToRay(glm::vec2 viewport) const;

    // Enabled cameras on active objects, lowest depth first; equal depths in the order they were
    // enabled (or last given that depth).
    static const std::vector<Camera*>& allCameras();

    // Keep the camera list; subclasses cannot replace them.
    void OnEnable() final;
    void OnDisable() final;

private:
    glm::vec3 ViewportToCamera(glm::vec3 viewport) const;
    glm::vec3 CameraToViewport(glm::vec3 camera) const;

    bool _orthographic = false;
    float _orthographicSize = 5;
    float _fieldOfView = 60;
    float _near = 0.3f;
    float _far = 1000;
    Rect _rect{0, 0, 1, 1};
    float _depth = 0;
    CameraClearFlags _clearFlags = CameraClearFlags::SolidColor;
    Color _clearColor{0.19f, 0.3f, 0.47f, 1};
    LayerMask _cullingMask = LayerMask::Everything();
};

}  // namespace engine
