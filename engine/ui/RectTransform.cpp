// Rectangle layout: anchors and pivot against the parent's rectangle, kept in step with the local
// position.
#include "engine/ui/RectTransform.h"

#include <cassert>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

namespace {
// Works out a rectangle from its parent's each time it is asked for, storing only anchors, pivot
// and size difference, while the position stays in the base transform. A size query therefore
// climbs through the rectangle parents up to a canvas or the screen. Setters that alter the layout
// note the anchored positions first, make the change, then write the positions back, because the
// local positions they are derived from don't follow a moved anchor point by themselves.
glm::vec2 SizeOf(const engine::Rect& r) { return {r.width, r.height}; }
glm::vec2 MinOf(const engine::Rect& r) { return {r.x, r.y}; }
}  // namespace

engine::Rect RectTransform::parentRect() const {
    // Only the direct parent counts: a plain transform in between sends the layout to the canvas
    // or screen size below.
    if (auto* p = dynamic_cast<const RectTransform*>(parent())) return p->rect();
    glm::vec2 size = Canvas::ScreenSize();
    if (parent())
        if (const Canvas* canvas = Canvas::Enclosing(*parent()))
            if (const RectTransform* root = canvas->rectTransform()) size = root->size();
    return {-size.x / 2, -size.y / 2, size.x, size.y};
}

glm::vec2 RectTransform::AnchorPoint(const engine::Rect& p) const {
    // With a parent from x -100 to 100, anchors 0 and 1 and pivot 0.25, the point is -100 + 200 *
    // 0.25 = -50.
    return MinOf(p) + SizeOf(p) * (_anchorMin + (_anchorMax - _anchorMin) * _pivot);
}

// A parent 200 wide with anchors 0 and 1 and a size difference of -20 gives 180.
glm::vec2 RectTransform::size() const { return SizeOf(parentRect()) * (_anchorMax - _anchorMin) + _sizeDelta; }

engine::Rect RectTransform::rect() const {
    glm::vec2 s = size();
    return {-_pivot.x * s.x, -_pivot.y * s.y, s.x, s.y};
}

glm::vec2 RectTransform::anchoredPosition() const { return glm::vec2(localPosition()) - AnchorPoint(parentRect()); }

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    glm::vec2 local = AnchorPoint(parentRect()) + position;
    SetLocalPosition({local.x, local.y, localPosition().z});
}

glm::vec3 RectTransform::anchoredPosition3D() const {
    glm::vec2 a = anchoredPosition();
    return {a.x, a.y, localPosition().z};
}

void RectTransform::SetAnchoredPosition3D(glm::vec3 position) {
    glm::vec2 local = AnchorPoint(parentRect()) + glm::vec2(position);
    SetLocalPosition({local.x, local.y, position.z});
}

void RectTransform::CollectBelow(std::vector<Kept>& out) const {
    // Every rectangle below, also those under plain transforms: they are laid out against the
    // enclosing canvas, which may be this one.
    auto visit = [&out](auto& self, const Transform& t) -> void {
        for (int i = 0; i < t.childCount(); ++i) {
            Transform* child = t.GetChild(i);
            if (auto* r = dynamic_cast<RectTransform*>(child)) out.push_back({r, r->anchoredPosition()});
            self(self, *child);
        }
    };
    visit(visit, *this);
}

template <class Change>
void RectTransform::ChangeLayout(bool keepOwn, Change change) {
    // Must be read before the change. With a parent from -100 to 100, an anchor moved from 0.5 to
    // 0 shifts the anchor point from 0 to -100, so an own value of 10 has to become local -90.
    glm::vec2 own = anchoredPosition();
    std::vector<Kept> kept;
    CollectBelow(kept);
    change();
    if (keepOwn) SetAnchoredPosition(own);
    // Parents come before their children in the list, but each child's anchor point depends only
    // on its parent's rectangle, not on its parent's position, so any order would do.
    for (const Kept& k : kept) k.rect->SetAnchoredPosition(k.anchoredPosition);
}

void RectTransform::SetAnchorMin(glm::vec2 anchor) {
    ChangeLayout(true, [&] { _anchorMin = anchor; });
}

void RectTransform::SetAnchorMax(glm::vec2 anchor) {
    ChangeLayout(true, [&] { _anchorMax = anchor; });
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    ChangeLayout(true, [&] {
        _anchorMin = min;
        _anchorMax = max;
    });
}

void RectTransform::SetPivot(glm::vec2 pivot) {
    ChangeLayout(true, [&] { _pivot = pivot; });
}

void RectTransform::SetSizeDelta(glm::vec2 sizeDelta) {
    ChangeLayout(true, [&] { _sizeDelta = sizeDelta; });
}

glm::vec2 RectTransform::offsetMin() const { return anchoredPosition() - _sizeDelta * _pivot; }

glm::vec2 RectTransform::offsetMax() const { return anchoredPosition() + _sizeDelta * (glm::vec2(1) - _pivot); }

void RectTransform::SetOffsetMin(glm::vec2 offset) {
    glm::vec2 change = offset - offsetMin();
    // Moves the pivot so that the upper-right corner stays put. With size difference 100, pivot
    // 0.5 and position 0, raising the offset from -50 to -30 gives a change of 20, position 10 and
    // size difference 80, and the upper offset remains 50.
    glm::vec2 position = anchoredPosition() + change * (glm::vec2(1) - _pivot);
    ChangeLayout(false, [&] { _sizeDelta -= change; });
    SetAnchoredPosition(position);
}

void RectTransform::SetOffsetMax(glm::vec2 offset) {
    glm::vec2 change = offset - offsetMax();
    glm::vec2 position = anchoredPosition() + change * _pivot;
    // The own position isn't restored here, since the next line sets the shifted one that holds
    // the lower-left corner.
    ChangeLayout(false, [&] { _sizeDelta += change; });
    SetAnchoredPosition(position);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    glm::vec2 delta = _sizeDelta;
    // Solves size() for the size difference: 150 wanted in a parent of 200 with anchors 0 and 1
    // gives -50.
    delta[i] = size - SizeOf(parentRect())[i] * (_anchorMax[i] - _anchorMin[i]);
    SetSizeDelta(delta);
}

void RectTransform::GetLocalCorners(std::array<glm::vec3, 4>& corners) const {
    engine::Rect r = rect();
    corners[0] = {r.x, r.y, 0};
    corners[1] = {r.x, r.y + r.height, 0};
    corners[2] = {r.x + r.width, r.y + r.height, 0};
    corners[3] = {r.x + r.width, r.y, 0};
}

void RectTransform::GetWorldCorners(std::array<glm::vec3, 4>& corners) const {
    GetLocalCorners(corners);
    glm::mat4 toWorld = localToWorldMatrix();
    for (glm::vec3& c : corners) c = glm::vec3(toWorld * glm::vec4(c, 1));
}

void RectTransform::SetParent(Transform* newParent, bool keepWorldPosition) {
    // The same parent means the same layout rectangle, so no anchored position needs restoring.
    if (newParent == parent()) {
        Transform::SetParent(newParent, keepWorldPosition);
        return;
    }
    // Read while the old parent's rectangle still applies; after the move the same call would
    // measure against the new one.
    glm::vec3 own = anchoredPosition3D();
    std::vector<Kept> kept;
    CollectBelow(kept);
    Transform::SetParent(newParent, keepWorldPosition);
    if (!keepWorldPosition) SetAnchoredPosition3D(own);
    // Needed even when the world placement is kept, because a stretched rectangle takes a new size
    // from its new parent and its children's anchor points move.
    for (const Kept& k : kept) k.rect->SetAnchoredPosition(k.anchoredPosition);
}

RectTransform& RectOf(SceneObject& object) {
    assert(dynamic_cast<RectTransform*>(&object.transform()) && "RectOf on an object without a RectTransform");
    return static_cast<RectTransform&>(object.transform());
}

}  // namespace engine::ui
