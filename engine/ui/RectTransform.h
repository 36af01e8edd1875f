// The transform of a UI element: a rectangle placed inside its parent's rectangle by anchors, a
// pivot, a size difference and an anchored position. The element's local position is the single
// truth for where it stands, so the ordinary transform math (world position, tweens on position,
// reparenting) keeps working; the anchored position is read from it and written into it.
#pragma once

#include <array>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Application.h"
#include "engine/scene/Transform.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace engine::ui {

enum class Axis { Horizontal = 0, Vertical = 1 };

class RectTransform : public engine::Transform {
public:
    RectTransform() = default;

    // Anchors are fractions of the parent's rectangle (0,0 its bottom-left, 1,1 its top-right).
    // Equal anchors fix the size (sizeDelta is the size); apart, the element stretches with the
    // parent and sizeDelta is what it has beyond the anchored box.
    glm::vec2 anchorMin() const { return _anchorMin; }
    void SetAnchorMin(glm::vec2 anchor);
    glm::vec2 anchorMax() const { return _anchorMax; }
    void SetAnchorMax(glm::vec2 anchor);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    // The point of the own rectangle that stands at the local position, as a fraction of its size.
    glm::vec2 pivot() const { return _pivot; }
    void SetPivot(glm::vec2 pivot);
    glm::vec2 sizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(glm::vec2 sizeDelta);

    // The pivot's offset from the anchor point (the pivot's fraction between the two anchors).
    // Changing anchors, pivot or size keeps it, as the element's children keep theirs.
    glm::vec2 anchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 position);
    // The same with the local depth as z.
    glm::vec3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(glm::vec3 position);

    // Offsets of the rectangle's lower-left and upper-right corners from their anchors.
    glm::vec2 offsetMin() const;
    void SetOffsetMin(glm::vec2 offset);
    glm::vec2 offsetMax() const;
    void SetOffsetMax(glm::vec2 offset);

    // The rectangle in its own local space: the pivot stands at (0, 0).
    engine::Rect rect() const;
    glm::vec2 size() const;
    // The rectangle this one is laid out in: the parent's rectangle when the parent is a rectangle
    // transform; otherwise a rectangle of the enclosing canvas's size (the screen's without a
    // canvas) centred on the parent's origin.
    engine::Rect parentRect() const;

    // Sets the size along an axis, keeping the anchors (sizeDelta takes up the difference).
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // Corners in order bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(std::array<glm::vec3, 4>& corners) const;
    void GetWorldCorners(std::array<glm::vec3, 4>& corners) const;

    // Keeps the anchored position, and those of every rectangle below, in the new parent's
    // rectangle; with keepWorldPosition the world placement is kept instead (the children still
    // keep theirs).
    void SetParent(Transform* parent, bool keepWorldPosition = true) override;

private:
    struct Kept {
        RectTransform* rect;
        glm::vec2 anchoredPosition;
    };
    glm::vec2 AnchorPoint(const engine::Rect& parent) const;
    // Runs a change of this rectangle's layout, keeping its own anchored position (when keepOwn)
    // and those of all rectangles below it, whose parent rectangles may change with it.
    template <class Change>
    void ChangeLayout(bool keepOwn, Change change);
    void CollectBelow(std::vector<Kept>& out) const;

    glm::vec2 _anchorMin{0.5f, 0.5f};
    glm::vec2 _anchorMax{0.5f, 0.5f};
    glm::vec2 _pivot{0.5f, 0.5f};
    glm::vec2 _sizeDelta{100, 100};
};

// The rectangle transform of a UI element: an object made with SceneObject::Create<RectTransform>.
// Asking for it on any other object is a programming error.
RectTransform& RectOf(SceneObject& object);

}  // namespace engine::ui
