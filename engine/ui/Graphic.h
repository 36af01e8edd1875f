// Base of every UI element that stands in a canvas and can be hit by the pointer: a colour, the
// raycast-target switch and the hit test against its rectangle as its canvas shows it.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace engine::ui {

class Canvas;
class RectTransform;

class Graphic : public engine::Component {
public:
    engine::Color color() const { return _color; }
    void SetColor(engine::Color color) { _color = color; }
    // Off: the pointer passes through this element as if it were not there.
    bool raycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }

    // Null when the object was made with a plain transform (the element is then never drawn or hit).
    RectTransform* rectTransform() const;
    // The nearest canvas on this object or above it, or null (never drawn or hit).
    Canvas* canvas() const;

    // Whether it puts anything on the screen; hit areas do not.
    virtual bool drawsGeometry() const { return true; }
    // The colour with the alpha of the canvas groups above multiplied in: what is drawn.
    engine::Color EffectiveColor() const;

    // Whether a screen point (pixels, origin bottom-left) falls on the element's rectangle as its
    // canvas shows it; depth gets the distance along the view (0 for overlays). Ignores the
    // raycast-target switch, activity and groups: the pointer router weighs those.
    bool HitTest(glm::vec2 screenPoint, float* depth = nullptr) const;
    // The same for a ray already made by the canvas (Canvas::ScreenPointToRay); overlay: any depth
    // counts, otherwise only what lies in front of the camera.
    bool HitTestRay(glm::vec3 origin, glm::vec3 direction, bool overlay, float* depth = nullptr) const;

private:
    engine::Color _color = engine::colors::White;
    bool _raycastTarget = true;
};

}  // namespace engine::ui
