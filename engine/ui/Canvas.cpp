// Canvas placement over the screen or in front of a camera, scale, nesting and the registry of
// enabled canvases.
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/Application.h"
#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasCamera.h"
#include "engine/ui/CanvasCameraLink.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiKinds.h"

namespace engine::ui {

namespace {
// Keeps root canvases in the screen modes fitted to the screen or to a camera's view, and answers
// which canvas encloses, sorts or converts points for another. Changes to the mode, camera,
// distance or scale end in Refresh, which also runs on enabling and on every update and writes the
// rectangle only when it is out of place. Nested canvases take their conversions from their root.
// Enabled canvases are listed in a registry held in the engine's context, along with the counter
// for creation indices.
struct Registry {
    std::vector<engine::Ref<Canvas>> enabled;
    int nextIndex = 1;
};

Registry& R() { return engine::ContextState<Registry>(); }

// The tolerance grows with the largest component of a, since float error does too: 0.0001 up to
// size 1, about 0.096 at 960.
bool Near(glm::vec3 a, glm::vec3 b) {
    glm::vec3 d = glm::abs(a - b);
    float tolerance = 1e-4f * std::max(1.0f, std::max({std::abs(a.x), std::abs(a.y), std::abs(a.z)}));
    return d.x <= tolerance && d.y <= tolerance && d.z <= tolerance;
}
}  // namespace

void Canvas::SetRenderMode(RenderMode mode) {
    _renderMode = mode;
    Refresh();
}

// A camera that is no engine object has an empty id and counts as live while the pointer is set,
// so whoever set it must clear it before the camera goes away.
bool Canvas::CameraLive() const {
    if (!_camera) return false;
    return !_cameraObject || engine::Object::Find(_cameraObject) != nullptr;
}

CanvasCamera* Canvas::worldCamera() const { return CameraLive() ? _camera : nullptr; }

void Canvas::SetWorldCamera(engine::Camera* camera) {
    SetWorldCamera(camera ? LinkCamera(*camera) : nullptr);
    // Must follow the call above, which resets _engineCamera.
    _engineCamera = camera;
}

engine::Camera* Canvas::camera() const { return CameraLive() ? _engineCamera.Get() : nullptr; }

void Canvas::SetWorldCamera(CanvasCamera* camera) {
    _engineCamera.Reset();
    _camera = camera;
    auto* object = dynamic_cast<const engine::Object*>(camera);
    _cameraObject = object ? object->objectId() : engine::ObjectId{};
    Refresh();
}

void Canvas::SetPlaneDistance(float distance) {
    // Written as a negated comparison so that NaN is refused as well.
    if (!(distance > 0)) throw std::invalid_argument("Canvas plane distance must be above zero");
    _planeDistance = distance;
    Refresh();
}

float Canvas::scaleFactor() const {
    // Zero marks that no reference resolution is set; SetReferenceResolution refuses zero, so the
    // two cannot be confused.
    if (_referenceResolution.x <= 0) return _scaleFactor;
    glm::vec2 screen = ScreenSize();
    if (screen.x <= 0 || screen.y <= 0) return _scaleFactor;
    float logWidth = std::log2(screen.x / _referenceResolution.x);
    float logHeight = std::log2(screen.y / _referenceResolution.y);
    // Blending logarithms makes doubling one axis and halving the other cancel out at match 0.5.
    // For a 1920x1080 reference on a 3840x1080 screen the logs are 1 and 0, giving 2 at match 0, 1
    // at match 1 and about 1.41 at 0.5.
    return std::exp2(logWidth + (logHeight - logWidth) * _match);
}

void Canvas::SetScaleFactor(float factor) {
    if (!(factor > 0)) throw std::invalid_argument("Canvas scale factor must be above zero");
    _scaleFactor = factor;
    Refresh();
}

void Canvas::SetReferenceResolution(glm::vec2 resolution, float matchWidthOrHeight) {
    if (!(resolution.x > 0 && resolution.y > 0))
        throw std::invalid_argument("Canvas reference resolution must be above zero on both axes");
    if (!(matchWidthOrHeight >= 0 && matchWidthOrHeight <= 1))
        throw std::invalid_argument("Canvas width-or-height match must be between 0 and 1");
    _referenceResolution = resolution;
    _match = matchWidthOrHeight;
    Refresh();
}

void Canvas::ClearReferenceResolution() {
    _referenceResolution = glm::vec2(0);
    Refresh();
}

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }

Canvas* Canvas::Enclosing(const engine::Transform& transform) {
    for (const engine::Transform* t = &transform; t; t = t->parent())
        for (const auto& c : t->sceneObject().components())
            if (Canvas* canvas = UiKinds::AsCanvas(c.get()); canvas && canvas->IsAlive()) return canvas;
    return nullptr;
}

// The search starts at the parent because Enclosing also looks at the transform it is given and
// would find this canvas itself.
bool Canvas::isRootCanvas() const { return !transform().parent() || !Enclosing(*transform().parent()); }

Canvas* Canvas::rootCanvas() const {
    Canvas* canvas = const_cast<Canvas*>(this);
    while (!canvas->isRootCanvas()) canvas = Enclosing(*canvas->transform().parent());
    return canvas;
}

Canvas* Canvas::sortingCanvas() const {
    Canvas* canvas = const_cast<Canvas*>(this);
    while (!canvas->isRootCanvas() && !canvas->_overrideSorting) canvas = Enclosing(*canvas->transform().parent());
    return canvas;
}

// Goes by the root's mode and camera; a nested canvas's own render mode has no say.
bool Canvas::isScreenOverlay() const {
    const Canvas* root = rootCanvas();
    return root->_renderMode == RenderMode::ScreenSpaceOverlay ||
           (root->_renderMode == RenderMode::ScreenSpaceCamera && !root->CameraLive());
}

glm::vec3 Canvas::WorldToScreenPoint(glm::vec3 world) const {
    if (isScreenOverlay()) return world;
    const Canvas* root = rootCanvas();
    return root->CameraLive() ? root->_camera->WorldToScreenPoint(world) : world;
}

bool Canvas::ScreenPointToRay(glm::vec2 p, glm::vec3& origin, glm::vec3& direction) const {
    if (isScreenOverlay()) {
        origin = {p.x, p.y, 0};
        direction = {0, 0, 1};
        return true;
    }
    const Canvas* root = rootCanvas();
    if (!root->CameraLive()) return false;
    origin = root->_camera->ScreenToWorldPoint({p.x, p.y, 0});
    // Not normalised: it spans depth 0 to 1, so a hit's ray parameter is counted in units of that
    // span.
    direction = root->_camera->ScreenToWorldPoint({p.x, p.y, 1}) - origin;
    return true;
}

glm::vec2 Canvas::ScreenSize() {
    return {static_cast<float>(engine::Application::screenWidth()),
            static_cast<float>(engine::Application::screenHeight())};
}

void Canvas::Refresh() {
    RectTransform* rt = rectTransform();
    // World-space canvases keep the placement they were given, and nested ones are laid out by
    // their parents.
    if (!rt || !IsAlive() || !isRootCanvas() || _renderMode == RenderMode::WorldSpace) return;
    glm::vec2 screen = ScreenSize();
    if (screen.x < 1 || screen.y < 1) return;
    const float scale = scaleFactor();
    // Size in canvas units: a 1920x1080 screen at scale 2 gives 960x540.
    const glm::vec2 size = screen / scale;

    glm::vec3 position{screen.x / 2, screen.y / 2, 0};
    glm::quat rotation{1, 0, 0, 0};
    float worldScale = scale;
    if (_renderMode == RenderMode::ScreenSpaceCamera && CameraLive()) {
        // Read the camera's placement off its own conversion: the screen's centre line at the plane
        // distance gives the canvas's centre, axes and units per pixel.
        const float d = _planeDistance;
        position = _camera->ScreenToWorldPoint({screen.x / 2, screen.y / 2, d});
        glm::vec3 across = _camera->ScreenToWorldPoint({screen.x, screen.y / 2, d}) -
                           _camera->ScreenToWorldPoint({0, screen.y / 2, d});
        glm::vec3 up = _camera->ScreenToWorldPoint({screen.x / 2, screen.y, d}) -
                       _camera->ScreenToWorldPoint({screen.x / 2, 0, d});
        float width = glm::length(across);
        // A view with no extent has no axes to take, and going on would divide by zero; the last
        // placement stays.
        if (width <= 0 || glm::length(up) <= 0) return;
        glm::vec3 right = across / width;
        // Takes out any part of up that lies along right, so the three axes are perpendicular and
        // form a pure rotation.
        glm::vec3 upAxis = glm::normalize(up - right * glm::dot(up, right));
        glm::vec3 forward = glm::cross(right, upAxis);
        rotation = glm::quat_cast(glm::mat3(right, upAxis, forward));
        // World units per canvas unit: 19.2 units across 1920 pixels at scale 2 give 0.02, and 960
        // canvas units then span 19.2 again.
        worldScale = width / screen.x * scale;
    }

    const glm::vec3 parentScale = rt->parent() ? rt->parent()->lossyScale() : glm::vec3(1);
    const bool placed = rt->anchorMin() == glm::vec2(0.5f) && rt->anchorMax() == glm::vec2(0.5f) &&
                        rt->pivot() == glm::vec2(0.5f) && Near(glm::vec3(rt->sizeDelta(), 0), glm::vec3(size, 0)) &&
                        Near(rt->position(), position) && Near(rt->lossyScale(), glm::vec3(worldScale)) &&
                        std::abs(glm::dot(rt->rotation(), rotation)) > 1 - 1e-6f;
    if (placed) return;
    rt->SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
    rt->SetPivot(glm::vec2(0.5f));
    rt->SetSizeDelta(size);
    rt->SetRotation(rotation);
    // Divides out the parent's scale so the overall scale comes to worldScale: under a parent
    // scaled by 2, a wanted 1 is set as 0.5.
    rt->SetLocalScale(glm::vec3(worldScale) / parentScale);
    // Set last, so the anchor, pivot, size and scale changes above cannot shift the final
    // position.
    rt->SetPosition(position);
}

void Canvas::ForceUpdateCanvases() {
    auto& all = R().enabled;
    // Goes by index and rereads the size, so a canvas enabled during a Refresh does not break the
    // loop.
    for (size_t i = 0; i < all.size(); ++i)
        if (Canvas* c = all[i].Get()) c->Refresh();
}

// The result is the live registry, not a copy: enabling or disabling a canvas while iterating over
// it invalidates iterators.
const std::vector<engine::Ref<Canvas>>& Canvas::All() {
    auto& all = R().enabled;
    std::erase_if(all, [](const engine::Ref<Canvas>& c) { return !c; });
    return all;
}

void Canvas::OnCreate() {
    _creationIndex = R().nextIndex++;
    if (!rectTransform())
        engine::Log::Error("Canvas on {} needs a RectTransform; it is not drawn", sceneObject().name());
}

void Canvas::OnEnable() {
    R().enabled.emplace_back(this);
    Refresh();
}

void Canvas::OnDisable() {
    // Drops entries of destroyed canvases along with this one.
    std::erase_if(R().enabled, [this](const engine::Ref<Canvas>& c) { return c.Get() == this || !c; });
}

void Canvas::OnUpdate() { Refresh(); }

}  // namespace engine::ui
