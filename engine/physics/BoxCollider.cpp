// Box collider settings and its world box.
#include "engine/physics/BoxCollider.h"

#include <cmath>
#include <stdexcept>

#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {
glm::vec3 CheckedSize(glm::vec3 size) {
    // Writing the test as !(x >= 0) also rejects NaN, which fails every comparison; zero passes,
    // so a flat box is allowed.
    for (int i = 0; i < 3; ++i)
        if (!(size[i] >= 0) || !std::isfinite(size[i]))
            throw std::invalid_argument("a box collider's size must be finite and not negative");
    return size;
}
glm::vec3 CheckedCenter(glm::vec3 center) {
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(center[i])) throw std::invalid_argument("a box collider's centre must be finite");
    return center;
}
}  // namespace

BoxCollider::BoxCollider(glm::vec3 size, glm::vec3 center) : _center(CheckedCenter(center)), _size(CheckedSize(size)) {}

void BoxCollider::SetCenter(glm::vec3 center) {
    // The check throws before the assignment, so a rejected centre leaves the old one in place and
    // notifies nobody.
    _center = CheckedCenter(center);
    Physics::ColliderChanged(this);
}

void BoxCollider::SetSize(glm::vec3 size) {
    _size = CheckedSize(size);
    // Cached world boxes are otherwise rebuilt only when the transform's version moves, which a
    // new local size does not cause.
    Physics::ColliderChanged(this);
}

OrientedBox BoxCollider::worldBox() const {
    return OrientedBox::FromMatrix(transform().localToWorldMatrix(), _center, _size);
}

void BoxCollider::OnEnable() { Physics::Register(this); }

// The collider table keeps plain pointers, so this must undo OnEnable before the collider goes
// away.
void BoxCollider::OnDisable() { Physics::Unregister(this); }

}  // namespace engine
