// Camera settings, matrices, point conversions and the list of cameras the renderer draws.
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Context.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// Keeps the context's cameras sorted by depth and converts points between world, camera, viewport
// and screen space. World to screen undoes the camera's position and rotation, divides by the
// view's size (at the point's distance when in perspective), then scales into pixelRect; screen to
// world runs the same steps backwards. The screen size is read from Application on each call, so
// results follow a resize. The list holds bare pointers, which OnEnable adds and OnDisable takes
// out.
std::vector<Camera*>& Cameras() { return ContextState<std::vector<Camera*>>(); }

void Insert(Camera* camera) {
    auto& list = Cameras();
    // Finds the first camera with a greater depth, so equal depths keep their order: a new 0 in a
    // list of 0, 0, 1 goes in at index 2.
    auto at = std::upper_bound(list.begin(), list.end(), camera->depth(),
                               [](float depth, const Camera* c) { return depth < c->depth(); });
    list.insert(at, camera);
}

bool Remove(Camera* camera) {
    auto& list = Cameras();
    auto it = std::find(list.begin(), list.end(), camera);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

// Callers pass the condition that must hold, so a NaN, which fails every comparison, is refused as
// well.
void Require(bool ok, const char* what) {
    if (!ok) throw std::invalid_argument(std::string("camera: ") + what);
}

// Depths this close to the camera's plane have no sensible perspective position; they are pushed
// just off it so conversions stay finite.
float OffPlane(float z) {
    constexpr float minimum = 1e-6f;
    if (std::abs(z) >= minimum) return z;
    // A depth of exactly 0 counts as in front and becomes +1e-6.
    return z < 0 ? -minimum : minimum;
}

}  // namespace

void Camera::SetOrthographicSize(float size) {
    Require(size > 0 && std::isfinite(size), "orthographicSize must be positive");
    _orthographicSize = size;
}

void Camera::SetFieldOfView(float degrees) {
    Require(degrees > 0 && degrees < 180, "fieldOfView must lie between 0 and 180 degrees");
    _fieldOfView = degrees;
}

void Camera::SetClipPlanes(float nearDistance, float farDistance) {
    Require(nearDistance > 0 && std::isfinite(farDistance) && nearDistance < farDistance,
            "clip planes need 0 < near < far");
    _near = nearDistance;
    _far = farDistance;
}

// Checked against the current far plane, so moving both planes beyond it needs SetClipPlanes: with
// 0.3 and 1000 set, a near of 2000 throws here.
void Camera::SetNearClipPlane(float distance) { SetClipPlanes(distance, _far); }

void Camera::SetFarClipPlane(float distance) { SetClipPlanes(_near, distance); }

void Camera::SetRect(Rect r) {
    Require(r.width > 0 && r.height > 0 && std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) &&
                std::isfinite(r.height),
            "rect needs a positive, finite width and height");
    _rect = r;
}

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(Application::screenWidth());
    const float h = static_cast<float>(Application::screenHeight());
    return {_rect.x * w, _rect.y * h, _rect.width * w, _rect.height * h};
}

void Camera::SetPixelRect(Rect pixels) {
    const float w = static_cast<float>(Application::screenWidth());
    const float h = static_cast<float>(Application::screenHeight());
    if (!(w > 0 && h > 0)) throw std::logic_error("camera: the screen has no pixels");
    // Stored as fractions, so the rectangle scales with later screen sizes: 540 pixels of a
    // 1080-wide screen become 0.5.
    SetRect({pixels.x / w, pixels.y / h, pixels.width / w, pixels.height / h});
}

float Camera::aspect() const {
    Rect p = pixelRect();
    if (!(p.width > 0 && p.height > 0)) throw std::logic_error("camera: the screen has no pixels");
    return p.width / p.height;
}

void Camera::SetDepth(float depth) {
    Require(std::isfinite(depth), "depth must be finite");
    _depth = depth;
    // Moves a listed camera to its new place, as Insert relies on the list being sorted. A
    // disabled camera is not in the list, so Remove returns false and it is not added.
    if (Remove(this)) Insert(this);
}

glm::mat4 Camera::cameraToWorldMatrix() const {
    const Transform& t = transform();
    return glm::translate(glm::mat4(1), t.position()) * glm::mat4_cast(t.rotation());
}

glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // The inverse of cameraToWorldMatrix, hence the reversed order: the position is subtracted
    // first, then the rotation undone.
    return glm::mat4_cast(glm::inverse(t.rotation())) * glm::translate(glm::mat4(1), -t.position());
}

glm::mat4 Camera::projectionMatrix() const {
    const float a = aspect();
    if (_orthographic) {
        // Half extents: a size of 5 at aspect 1.5 shows 7.5 units to each side and 5 up and down.
        const float h = _orthographicSize, w = h * a;
        return glm::orthoLH_NO(-w, w, -h, h, _near, _far);
    }
    return glm::perspectiveLH_NO(glm::radians(_fieldOfView), a, _near, _far);
}

glm::vec3 Camera::CameraToViewport(glm::vec3 c) const {
    const float a = aspect();
    // In perspective the half height grows with distance: at 90 degrees and z = 10 it is 10, so
    // with aspect 1 an x of 5 gives 0.5 in ndc and 0.75 in the viewport. Behind the camera it is
    // negative, which mirrors the point.
    float halfHeight = _orthographic ? _orthographicSize : std::tan(glm::radians(_fieldOfView) * 0.5f) * OffPlane(c.z);
    glm::vec2 ndc(c.x / (halfHeight * a), c.y / halfHeight);
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, c.z};
}

glm::vec3 Camera::ViewportToCamera(glm::vec3 v) const {
    const float a = aspect();
    // In perspective a z of 0 gives a half height of 0, so every viewport point lands on the
    // camera's position.
    float halfHeight = _orthographic ? _orthographicSize : std::tan(glm::radians(_fieldOfView) * 0.5f) * v.z;
    glm::vec2 ndc(v.x * 2 - 1, v.y * 2 - 1);
    return {ndc.x * halfHeight * a, ndc.y * halfHeight, v.z};
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
    const Transform& t = transform();
    return CameraToViewport(glm::inverse(t.rotation()) * (world - t.position()));
}

glm::vec3 Camera::ViewportToWorldPoint(glm::vec3 viewport) const {
    const Transform& t = transform();
    return t.position() + t.rotation() * ViewportToCamera(viewport);
}

glm::vec3 Camera::ScreenToViewportPoint(glm::vec3 screen) const {
    Rect p = pixelRect();
    if (!(p.width > 0 && p.height > 0)) throw std::logic_error("camera: the screen has no pixels");
    return {(screen.x - p.x) / p.width, (screen.y - p.y) / p.height, screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(glm::vec3 viewport) const {
    Rect p = pixelRect();
    return {p.x + viewport.x * p.width, p.y + viewport.y * p.height, viewport.z};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(glm::vec2 viewport) const {
    const Transform& t = transform();
    glm::vec3 onNear = ViewportToWorldPoint(glm::vec3(viewport, _near));
    // In perspective, near > 0 keeps this difference from being zero.
    glm::vec3 direction = _orthographic ? t.forward() : onNear - t.position();
    return Ray(onNear, direction);
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
    glm::vec3 v = ScreenToViewportPoint(glm::vec3(screen, 0));
    return ViewportPointToRay(glm::vec2(v));
}

// This is the live list: enabling, disabling or SetDepth on a camera changes it and can invalidate
// iterators of a loop over it.
const std::vector<Camera*>& Camera::allCameras() { return Cameras(); }

void Camera::OnEnable() { Insert(this); }

void Camera::OnDisable() { Remove(this); }

}  // namespace engine
