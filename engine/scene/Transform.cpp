// Transform math and the hierarchy's sibling lists.
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Assert.h"
#include "engine/core/Context.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// Converts between Euler degrees and quaternions, derives world placement from local values, and
// relinks objects in the hierarchy. World setters convert their input through the parent and store
// only local values; storing one marks the subtree stale, and the next world read recomputes the
// placement, parent first. Reparenting and reordering move the owning pointer between or within
// sibling lists, and which list holds an object follows from its parent link, so that link may
// change only after the object has left its old list.
glm::quat QuatFromEuler(glm::vec3 d) {
    glm::vec3 r = glm::radians(d);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// The angles describe the same turn but may differ from those put in, since asin keeps X within
// -90 to 90: X 120 alone comes back as X 60, Y 180, Z 180.
glm::vec3 EulerFromQuat(glm::quat q) {
    // Inverse of Y·X·Z: read the rotation matrix's entries.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    float sx = -m[2][1];  // row 1, column 2
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Near X = ±90 the entries read here shrink towards zero and Y and Z turn about the same axis.
    // At X 90, Y 30, Z 10 the other branch gives Y 20, Z 0.
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: put all of the remaining turn into Y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    // Brings degrees into 0 up to 360: -30 becomes 330, and 359.9999 becomes 0, so rounding noise
    // around zero does not read as a full turn.
    auto wrap = [](float deg) {
        deg = std::fmod(deg, 360.0f);
        if (deg < 0) deg += 360.0f;
        return deg >= 359.9995f ? 0.0f : deg;
    };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

Transform::~Transform() = default;

namespace {
// How many times any watched transform of this context changed.
struct WatchedChanges {
    uint64_t count = 0;
};
}  // namespace

uint64_t Transform::watchedChanges() { return ContextState<WatchedChanges>().count; }

void Transform::RefreshWorld() const {
    // T · R · S written out: the rotation's columns scaled, the position as the last column.
    glm::mat4 local = glm::mat4_cast(_localRotation);
    local[0] *= _localScale.x;
    local[1] *= _localScale.y;
    local[2] *= _localScale.z;
    local[3] = glm::vec4(_localPosition, 1);
    if (_parent) {
        // Placement() refreshes a stale parent first, so a fresh transform never sits below a
        // stale one; MarkWorldStale relies on this to stop early.
        const WorldPlacement& up = _parent->Placement();
        _world.matrix = up.matrix * local;
        _world.rotation = up.rotation * _localRotation;
        // A per-axis product that ignores rotation between the levels: under a parent scaled
        // (2,1,1), a child turned 90 about Z still reports (2,1,1).
        _world.scale = up.scale * _localScale;
    } else {
        _world = {local, _localRotation, _localScale};
    }
    _worldStale = false;
}

void Transform::MarkSubtreeStale() {
    _worldStale = true;
    CountChange();
    // Children go through the checking version, so branches that are already stale are neither
    // walked nor counted again.
    for (const auto& child : _children) child->transform().MarkWorldStale();
}

void Transform::CountChange() {
    ++_worldVersion;
    if (_watchers > 0) ++ContextState<WatchedChanges>().count;
}

// With a parent at (10,0,0) scaled by 2, world (14,0,0) is stored as local (2,0,0).
void Transform::SetPosition(glm::vec3 p) { SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p); }

void Transform::SetRotation(glm::quat r) {
    r = glm::normalize(r);
    SetLocalRotation(_parent ? glm::normalize(glm::inverse(_parent->rotation()) * r) : r);
}

void Transform::SetPositionAndRotation(glm::vec3 p, glm::quat r) {
    SetPosition(p);
    SetRotation(r);
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::TransformPoint(glm::vec3 p) const { return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1)); }

glm::vec3 Transform::InverseTransformPoint(glm::vec3 p) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1));
}

// The zero w leaves out translation, while rotation and scale still apply.
glm::vec3 Transform::TransformVector(glm::vec3 v) const { return glm::vec3(localToWorldMatrix() * glm::vec4(v, 0)); }

// Multiplying on the right turns about the transform's own axes.
void Transform::Rotate(glm::vec3 eulerDegrees) { SetLocalRotation(_localRotation * QuatFromEuler(eulerDegrees)); }

void Transform::LookAt(glm::vec3 target, glm::vec3 worldUp) {
    glm::vec3 dir = target - position();
    // A target at this position gives no direction to normalize, so the rotation stays.
    if (glm::length(dir) < 1e-6f) return;
    dir = glm::normalize(dir);
    // quatLookAtLH makes +z face the direction, as forward() reads it.
    SetRotation(glm::quatLookAtLH(dir, worldUp));
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

Transform* Transform::GetChild(int index) const {
    const bool valid = index >= 0 && index < childCount();
    HOUSE_ASSERT(valid, "child index out of range");
    if (!valid) return nullptr;
    return &_children[static_cast<size_t>(index)]->transform();
}

Transform* Transform::Find(std::string_view childName) const {
    for (const auto& child : _children)
        if (child->IsAlive() && child->name() == childName) return &child->transform();
    return nullptr;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &other) return true;
    return false;
}

std::vector<std::unique_ptr<SceneObject>>& Transform::Siblings() const {
    if (_parent) return _parent->_children;
    return SceneManager::Data(sceneObject()._sceneHandle)->roots;
}

void Transform::SetParent(Transform* parent, bool keepWorldPosition) {
    if (parent == _parent) {
        SetAsLastSibling();
        return;
    }
    const bool cycle = parent && parent->IsChildOf(*this);
    HOUSE_ASSERT(!cycle, "a transform cannot become its own descendant");
    if (cycle) return;
    glm::vec3 worldPos = position();
    glm::quat worldRot = rotation();
    glm::vec3 worldScale = lossyScale();
    // Read before the link changes: scene() climbs to the old root, whose handle is the one kept
    // up to date.
    Scene targetScene = parent ? parent->sceneObject().scene() : sceneObject().scene();

    auto& from = Siblings();
    auto it = std::find_if(from.begin(), from.end(), [this](auto& p) { return &p->transform() == this; });
    HOUSE_ASSERT(it != from.end(), "a transform is among its siblings");
    if (it == from.end()) return;
    // Ownership is taken out before the erase, which would otherwise destroy this object.
    std::unique_ptr<SceneObject> owned = std::move(*it);
    from.erase(it);

    _parent = parent;
    // The world reads above left this transform fresh, so the mark is not skipped.
    MarkWorldStale();
    if (parent) {
        parent->_children.push_back(std::move(owned));
    } else {
        sceneObject()._sceneHandle = targetScene.handle();
        SceneManager::Data(targetScene.handle())->roots.push_back(std::move(owned));
    }
    if (keepWorldPosition) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        glm::vec3 parentScale = parent ? parent->lossyScale() : glm::vec3(1);
        // World scale 6 under a parent scaled 2 becomes local 3.
        SetLocalScale(worldScale / parentScale);
    }
}

int Transform::GetSiblingIndex() const {
    const auto& siblings = Siblings();
    for (size_t i = 0; i < siblings.size(); ++i)
        if (&siblings[i]->transform() == this) return static_cast<int>(i);
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    auto& siblings = Siblings();
    int current = GetSiblingIndex();
    index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (current == index) return;
    auto owned = std::move(siblings[static_cast<size_t>(current)]);
    siblings.erase(siblings.begin() + current);
    // The index counts positions after the removal: moving A to 2 in A, B, C gives B, C, A.
    siblings.insert(siblings.begin() + index, std::move(owned));
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(Siblings().size()) - 1); }

}  // namespace engine
