// Element colour and the pointer hit test: the screen point's ray meets the element's plane inside
// its rectangle.
#include "engine/ui/Graphic.h"

#include <cmath>

#include <glm/mat4x4.hpp>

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
    const Canvas* c = canvas();
    glm::vec3 origin, direction;
    if (!c || !c->ScreenPointToRay(screenPoint, origin, direction)) return false;
    return HitTestRay(origin, direction, c->isScreenOverlay(), depth);
}

bool Graphic::HitTestRay(glm::vec3 origin, glm::vec3 direction, bool overlay, float* depth) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return false;
    // In the element's own space its rectangle lies on z = 0; an affine map keeps the ray's
    // parameter, so t is the same depth in both spaces. A zero scale makes the inverse undefined
    // and the comparisons below fail, as they should for an element shrunk to nothing.
    const glm::mat4 toLocal = rt->worldToLocalMatrix();
    const glm::vec3 o = glm::vec3(toLocal * glm::vec4(origin, 1));
    const glm::vec3 d = glm::vec3(toLocal * glm::vec4(direction, 0));
    if (!(std::abs(d.z) > 1e-12f)) return false;  // seen edge-on
    const float t = -o.z / d.z;
    if (!overlay && !(t >= 0)) return false;  // behind the camera
    if (!rt->rect().Contains({o.x + d.x * t, o.y + d.y * t})) return false;
    if (depth) *depth = overlay ? 0.0f : t;
    return true;
}

}  // namespace engine::ui
