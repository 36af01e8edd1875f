// Element colour and the pointer hit test: the screen point's ray meets the element's plane inside
// its rectangle.
#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }

Canvas* Graphic::canvas() const { return Canvas::Enclosing(transform()); }

engine::Color Graphic::EffectiveColor() const {
    engine::Color c = _color;
    c.a *= CanvasGroup::Effective(sceneObject()).alpha;
    return c;
}

bool Graphic::HitTest(glm::vec2 screenPoint, float* depth) const {
    const RectTransform* rt = rectTransform();
    const Canvas* c = canvas();
    if (!rt || !c) return false;
    glm::vec3 origin, direction;
    if (!c->ScreenPointToRay(screenPoint, origin, direction)) return false;
    const glm::vec3 normal = rt->rotation() * glm::vec3(0, 0, 1);
    const float facing = glm::dot(direction, normal);
    if (std::abs(facing) < 1e-8f) return false;  // seen edge-on
    const float t = glm::dot(rt->position() - origin, normal) / facing;
    const bool overlay = c->isScreenOverlay();
    if (!overlay && t < 0) return false;  // behind the camera
    // A zero scale makes the inverse undefined; the comparisons below then fail, as they should for
    // an element shrunk to nothing.
    const glm::vec3 local = rt->InverseTransformPoint(origin + direction * t);
    if (!rt->rect().Contains({local.x, local.y})) return false;
    if (depth) *depth = overlay ? 0.0f : t;
    return true;
}

}  // namespace engine::ui
