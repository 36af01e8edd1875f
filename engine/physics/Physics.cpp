// The collider registry and the queries that scan it.
#include "engine/physics/Physics.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/Context.h"
#include "engine/physics/ColliderTable.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

using Float4 = ColliderTable::Float4;
using Int4 = ColliderTable::Int4;

// Lanes whose sphere the ray may meet within limit: passing near enough, not wholly behind the
// origin, not wholly past the limit, and on the mask's layers. Bit i stands for lane i; nearest
// gets, lane by lane, the least distance along the ray at which its sphere begins.
unsigned LanesMeetingRay(const ColliderTable::SphereBlock& block, glm::vec3 origin, glm::vec3 direction, float limit,
                         uint32_t bits, Float4& nearest) {
    const Float4 tx = block.x - origin.x, ty = block.y - origin.y, tz = block.z - origin.z;
    const Float4 along = tx * direction.x + ty * direction.y + tz * direction.z;
    const Float4 ax = tx - along * direction.x, ay = ty - along * direction.y, az = tz - along * direction.z;
    const Float4 r2 = block.radiusSquared;
    nearest = along - block.radius;
    const Int4 keep = (ax * ax + ay * ay + az * az <= r2) & (along + block.radius >= 0) & (nearest <= limit) &
                      ((block.layerBit & static_cast<int32_t>(bits)) != 0);
    return (keep[0] ? 1u : 0u) | (keep[1] ? 2u : 0u) | (keep[2] ? 4u : 0u) | (keep[3] ? 8u : 0u);
}

// The colliders whose spheres the ray may meet, in the order they were enabled.
size_t Candidates(const ColliderTable& table, glm::vec3 origin, glm::vec3 direction, float limit, uint32_t bits,
                  std::span<ColliderTable::Candidate> out) {
    const auto& blocks = table.blocks();
    size_t count = 0;
    Float4 nearest;
    for (size_t b = 0; b < blocks.size(); ++b)
        for (unsigned lanes = LanesMeetingRay(blocks[b], origin, direction, limit, bits, nearest); lanes;
             lanes &= lanes - 1) {
            const auto lane = std::countr_zero(lanes);
            out[count++] = {nearest[lane], static_cast<uint32_t>(b * 4 + static_cast<size_t>(lane))};
        }
    return count;
}

// Surely apart from a sphere around another box.
bool Apart(const ColliderTable::Sphere& sphere, glm::vec3 otherCenter, float otherRadius) {
    const glm::vec3 between = otherCenter - sphere.center;
    const float d2 = glm::dot(between, between);
    if (d2 <= otherRadius * otherRadius) return false;
    const float gap = std::sqrt(d2) - otherRadius;
    return gap * gap > sphere.radiusSquared;
}

void CheckDistance(float maxDistance) {
    if (!(maxDistance >= 0)) throw std::invalid_argument("a ray cast's maxDistance must not be negative");
}

void CheckHalfExtents(glm::vec3 halfExtents) {
    for (int i = 0; i < 3; ++i)
        if (!(halfExtents[i] >= 0) || !std::isfinite(halfExtents[i]))
            throw std::invalid_argument("an overlap box's half extents must be finite and not negative");
}

// Cheap rejection before the separating-axis test, with the same contact tolerance.
bool BoundsApart(const Bounds& a, const Bounds& b) {
    glm::vec3 gap = glm::abs(a.center - b.center) - (a.extents() + b.extents());
    constexpr float t = OrientedBox::ContactTolerance;
    return gap.x > t || gap.y > t || gap.z > t;
}

// Puts a hit into its place in hits[0..at], which is sorted by distance and then by the order the
// colliders were enabled in; the entry at `at` is free or the farthest, dropped.
void InsertNearestFirst(std::span<RaycastHit> hits, std::span<uint32_t> indices, size_t at, const RaycastHit& hit,
                        uint32_t index) {
    while (at > 0 && (hits[at - 1].distance > hit.distance ||
                      (hits[at - 1].distance == hit.distance && indices[at - 1] > index))) {
        hits[at] = hits[at - 1];
        indices[at] = indices[at - 1];
        --at;
    }
    hits[at] = hit;
    indices[at] = index;
}

}  // namespace

void Physics::Register(BoxCollider* collider) { ColliderTable::Current().Add(collider); }

void Physics::Unregister(BoxCollider* collider) { ContextState<ColliderTable>().Remove(collider); }

void Physics::ColliderChanged(BoxCollider* collider) { ContextState<ColliderTable>().Changed(collider); }

int Physics::colliderCount() { return static_cast<int>(ContextState<ColliderTable>().size()); }

int Physics::Raycast(const Ray& ray, float maxDistance, LayerMask mask, std::span<RaycastHit> hits) {
    CheckDistance(maxDistance);
    const size_t capacity = hits.size();
    if (capacity == 0 || mask.IsEmpty()) return 0;
    ColliderTable& table = ColliderTable::Current();
    const glm::vec3 origin = ray.origin(), direction = ray.direction();
    const std::span<ColliderTable::Candidate> candidates =
        table.candidates().first(Candidates(table, origin, direction, maxDistance, mask.value(), table.candidates()));
    // Nearest sphere first, so the buffer fills with near hits early and the rest are passed over
    // once their spheres begin beyond the farthest hit kept.
    std::sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) { return a.nearest < b.nearest; });
    const std::span<uint32_t> indices = table.hitIndices();
    size_t count = 0;
    for (const ColliderTable::Candidate& candidate : candidates) {
        const bool full = count == capacity;
        const float limit = full ? hits[capacity - 1].distance : maxDistance;
        if (candidate.nearest > limit) break;
        float distance;
        glm::vec3 normal;
        if (!table.box(candidate.index).Raycast(origin, direction, limit, distance, normal)) continue;
        // A full buffer keeps, of two equal distances, the collider enabled first.
        if (full && distance == hits[capacity - 1].distance && indices[capacity - 1] < candidate.index) continue;
        InsertNearestFirst(hits, indices, full ? capacity - 1 : count++,
                           RaycastHit{table.collider(candidate.index), ray.GetPoint(distance), distance, normal},
                           candidate.index);
    }
    return static_cast<int>(count);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask) {
    RaycastHit found;
    if (Raycast(ray, maxDistance, mask, std::span<RaycastHit>(&found, 1)) == 0) {
        hit = RaycastHit{};
        return false;
    }
    hit = found;
    return true;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, LayerMask mask) {
    CheckDistance(maxDistance);
    ColliderTable& table = ColliderTable::Current();
    const size_t found =
        Candidates(table, ray.origin(), ray.direction(), maxDistance, mask.value(), table.candidates());
    std::vector<RaycastHit> hits;
    for (const ColliderTable::Candidate& candidate : table.candidates().first(found)) {
        float distance;
        glm::vec3 normal;
        if (table.box(candidate.index).Raycast(ray.origin(), ray.direction(), maxDistance, distance, normal))
            hits.push_back(RaycastHit{table.collider(candidate.index), ray.GetPoint(distance), distance, normal});
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

int Physics::OverlapBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation, LayerMask mask,
                        std::span<BoxCollider*> results) {
    CheckHalfExtents(halfExtents);
    const size_t capacity = results.size();
    if (capacity == 0 || mask.IsEmpty()) return 0;
    const ColliderTable& table = ColliderTable::Current();
    const OrientedBox query = OrientedBox::FromRotation(center, halfExtents, rotation);
    const Bounds queryBounds = query.bounds();
    const float queryRadius = glm::length(halfExtents) + OrientedBox::ContactTolerance;
    const uint32_t bits = mask.value();
    size_t count = 0;
    for (size_t i = 0, n = table.size(); i < n; ++i) {
        if (!(table.layerBit(i) & bits) || Apart(table.sphere(i), center, queryRadius)) continue;
        const OrientedBox& box = table.box(i);
        if (BoundsApart(queryBounds, box.bounds()) || !query.Overlaps(box)) continue;
        results[count++] = table.collider(i);
        if (count == capacity) break;
    }
    return static_cast<int>(count);
}

std::vector<BoxCollider*> Physics::OverlapBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation,
                                              LayerMask mask) {
    CheckHalfExtents(halfExtents);
    const ColliderTable& table = ColliderTable::Current();
    const OrientedBox query = OrientedBox::FromRotation(center, halfExtents, rotation);
    const Bounds queryBounds = query.bounds();
    const float queryRadius = glm::length(halfExtents) + OrientedBox::ContactTolerance;
    const uint32_t bits = mask.value();
    std::vector<BoxCollider*> found;
    for (size_t i = 0, n = table.size(); i < n; ++i) {
        if (!(table.layerBit(i) & bits) || Apart(table.sphere(i), center, queryRadius)) continue;
        const OrientedBox& box = table.box(i);
        if (!BoundsApart(queryBounds, box.bounds()) && query.Overlaps(box)) found.push_back(table.collider(i));
    }
    return found;
}

}  // namespace engine
