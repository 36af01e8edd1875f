// Building and refreshing the world box table.
#include "engine/physics/ColliderTable.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/Assert.h"
#include "engine/core/Context.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// Keeps world boxes, bounding spheres and layer bits in parallel arrays, where one index means the
// same collider throughout, and mirrors the spheres and bits into blocks of four lanes. Current
// refreshes the table before handing it out, rebuilding entries whose transform version differs
// from the stored one. The table holds plain pointers and reads through them on refresh, so a
// collider must be removed before it is destroyed.
ColliderTable& ColliderTable::Current() {
    ColliderTable& table = ContextState<ColliderTable>();
    table.Refresh();
    return table;
}

void ColliderTable::Add(BoxCollider* collider) {
    // Listed twice, a collider would stay listed after it unregisters once, and dangle.
    const bool listed = IndexOf(collider) != _colliders.size();
    HOUSE_ASSERT(!listed, "collider registered twice");
    if (listed) return;
    collider->transform().AddWatch();
    _colliders.push_back(collider);
    _spheres.emplace_back();
    _layerBits.push_back(0);
    _boxes.emplace_back();
    _versions.push_back(0);
    _candidates.resize(_colliders.size());
    _hitIndices.resize(_colliders.size());
    // Must come before Rebuild, which writes into the new collider's lane: a fifth collider needs
    // a second block to exist first.
    Repack();
    Rebuild(_colliders.size() - 1);
}

void ColliderTable::Remove(BoxCollider* collider) {
    const size_t i = IndexOf(collider);
    if (i == _colliders.size()) return;
    collider->transform().RemoveWatch();
    const auto at = static_cast<std::ptrdiff_t>(i);
    _colliders.erase(_colliders.begin() + at);
    _spheres.erase(_spheres.begin() + at);
    _layerBits.erase(_layerBits.begin() + at);
    _boxes.erase(_boxes.begin() + at);
    _versions.erase(_versions.begin() + at);
    // Erasing moves each later collider down one index, and so into another lane; all lanes are
    // written again to match.
    Repack();
}

// Refresh compares transform versions only, so a new centre or size has to be reported here. An
// unlisted collider is ignored.
void ColliderTable::Changed(BoxCollider* collider) {
    const size_t i = IndexOf(collider);
    if (i != _colliders.size()) Rebuild(i);
}

void ColliderTable::Refresh() {
    const uint64_t changes = Transform::watchedChanges();
    if (changes == _seenChanges) return;
    for (size_t i = 0; i < _colliders.size(); ++i)
        if (_versions[i] != _colliders[i]->transform().worldVersion()) Rebuild(i);
    _seenChanges = changes;
}

void ColliderTable::Rebuild(size_t i) {
    const BoxCollider& collider = *_colliders[i];
    const Transform& transform = collider.transform();
    const OrientedBox box = OrientedBox::FromMatrix(transform.localToWorldMatrix(), collider.center(), collider.size());
    // The farthest corner from the centre bounds the box, sheared or not; a hair more keeps the
    // pre-test from rejecting a ray that grazes a corner through rounding.
    const glm::vec3 a = box.halfAxis(0), b = box.halfAxis(1), c = box.halfAxis(2);
    float corner = 0;
    // The other four corners are these negated, with equal lengths. Half axes of lengths 1, 2 and
    // 2 at right angles give 1 + 4 + 4 = 9, a radius of 3 before the margin.
    for (const glm::vec3 d : {a + b + c, a + b - c, a - b + c, a - b - c}) corner = std::max(corner, glm::dot(d, d));
    _spheres[i] = {box.center(), corner * 1.0001f + 1e-6f};
    _layerBits[i] = 1u << collider.sceneObject().layer();
    _boxes[i] = box;
    _versions[i] = transform.worldVersion();
    WriteLane(i);
}

void ColliderTable::WriteLane(size_t i) {
    SphereBlock& block = _blocks[i / 4];
    const size_t lane = i % 4;
    block.x[lane] = _spheres[i].center.x;
    block.y[lane] = _spheres[i].center.y;
    block.z[lane] = _spheres[i].center.z;
    block.radius[lane] = std::sqrt(_spheres[i].radiusSquared);
    block.radiusSquared[lane] = _spheres[i].radiusSquared;
    // Layer 31 lands in the sign bit, so the lane must be tested as bits and not as a number.
    block.layerBit[lane] = static_cast<int32_t>(_layerBits[i]);
}

void ColliderTable::Repack() {
    // Rounds up to whole blocks: 5 colliders take (5 + 3) / 4 = 2, and the three spare lanes stay
    // zero.
    _blocks.assign((_colliders.size() + 3) / 4, SphereBlock{});
    for (size_t i = 0; i < _colliders.size(); ++i) WriteLane(i);
}

// Returns the collider count when the pointer is not listed, which callers test for.
size_t ColliderTable::IndexOf(const BoxCollider* collider) const {
    return static_cast<size_t>(std::find(_colliders.begin(), _colliders.end(), collider) - _colliders.begin());
}

}  // namespace engine
