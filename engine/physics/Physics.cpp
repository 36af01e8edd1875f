// The collider registry and the queries that scan it.
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/Assert.h"
#include "engine/core/Context.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// Enabled colliders on active objects, in the order they were enabled. Kept by the colliders'
// enable and disable hooks, so a query never walks the scene tree.
std::vector<BoxCollider*>& Colliders() { return ContextState<std::vector<BoxCollider*>>(); }

void CheckDistance(float maxDistance) {
    if (!(maxDistance >= 0)) throw std::invalid_argument("a ray cast's maxDistance must not be negative");
}

void CheckHalfExtents(glm::vec3 halfExtents) {
    for (int i = 0; i < 3; ++i)
        if (!(halfExtents[i] >= 0) || !std::isfinite(halfExtents[i]))
            throw std::invalid_argument("an overlap box's half extents must be finite and not negative");
}

bool OnLayers(const BoxCollider* collider, LayerMask mask) {
    return mask.ContainsUnchecked(collider->sceneObject().layer());
}

// Cheap rejection before the separating-axis test, with the same contact tolerance.
bool BoundsApart(const Bounds& a, const Bounds& b) {
    glm::vec3 gap = glm::abs(a.center - b.center) - (a.extents() + b.extents());
    constexpr float t = OrientedBox::ContactTolerance;
    return gap.x > t || gap.y > t || gap.z > t;
}

// A collider's world matrix, and a sphere that surely holds its box: rays and boxes that miss
// the sphere skip the exact test. The radius² bound (|a| + |b| + |c|)² ≤ 3(|a|² + |b|² + |c|²)
// over the half-edges needs no square roots.
struct Placed {
    glm::mat4 matrix;
    glm::vec3 center;
    float radiusSquared;

    explicit Placed(const BoxCollider& collider) : matrix(collider.transform().localToWorldMatrix()) {
        const glm::vec3 half = collider.size() * 0.5f;
        center = glm::vec3(matrix[3]) + glm::mat3(matrix) * collider.center();
        radiusSquared = 3 * (glm::dot(glm::vec3(matrix[0]), glm::vec3(matrix[0])) * half.x * half.x +
                             glm::dot(glm::vec3(matrix[1]), glm::vec3(matrix[1])) * half.y * half.y +
                             glm::dot(glm::vec3(matrix[2]), glm::vec3(matrix[2])) * half.z * half.z);
    }

    bool MayMeetRay(glm::vec3 origin, glm::vec3 direction, float limit) const {
        const glm::vec3 toCenter = center - origin;
        const float along = glm::dot(toCenter, direction);
        const glm::vec3 aside = toCenter - direction * along;
        if (glm::dot(aside, aside) > radiusSquared) return false;
        if (along < 0 && along * along > radiusSquared) return false;  // wholly behind the origin
        const float beyond = along - limit;
        return !(beyond > 0 && beyond * beyond > radiusSquared);  // wholly past the limit
    }

    // Surely apart from a sphere around another box.
    bool Apart(glm::vec3 otherCenter, float otherRadius) const {
        const glm::vec3 between = otherCenter - center;
        const float d2 = glm::dot(between, between);
        if (d2 <= otherRadius * otherRadius) return false;
        const float gap = std::sqrt(d2) - otherRadius;
        return gap * gap > radiusSquared;
    }

    OrientedBox Box(const BoxCollider& collider) const {
        return OrientedBox::FromMatrix(matrix, collider.center(), collider.size());
    }
};

// Puts a hit into its place in hits[0..at], which is sorted by distance; the entry at `at` is
// free or the farthest, dropped. Kept out of line: it runs for few colliders, and a smaller scan
// loop lets the compiler inline the per-collider work, which is most of a query's time.
[[gnu::noinline]] void InsertNearestFirst(std::span<RaycastHit> hits, size_t at, const RaycastHit& hit) {
    while (at > 0 && hits[at - 1].distance > hit.distance) {
        hits[at] = hits[at - 1];
        --at;
    }
    hits[at] = hit;
}

}  // namespace

void Physics::Register(BoxCollider* collider) {
    auto& list = Colliders();
    // Listed twice, a collider would stay listed after it unregisters once, and dangle.
    const bool listed = std::find(list.begin(), list.end(), collider) != list.end();
    HOUSE_ASSERT(!listed, "collider registered twice");
    if (!listed) list.push_back(collider);
}

void Physics::Unregister(BoxCollider* collider) {
    auto& list = Colliders();
    auto it = std::find(list.begin(), list.end(), collider);
    if (it != list.end()) list.erase(it);
}

int Physics::colliderCount() { return static_cast<int>(Colliders().size()); }

int Physics::Raycast(const Ray& ray, float maxDistance, LayerMask mask, std::span<RaycastHit> hits) {
    CheckDistance(maxDistance);
    const size_t capacity = hits.size();
    if (capacity == 0 || mask.IsEmpty()) return 0;
    const glm::vec3 origin = ray.origin(), direction = ray.direction();
    size_t count = 0;
    for (BoxCollider* collider : Colliders()) {
        if (!OnLayers(collider, mask)) continue;
        const bool full = count == capacity;
        const float limit = full ? hits[capacity - 1].distance : maxDistance;
        const Placed placed(*collider);
        if (!placed.MayMeetRay(origin, direction, limit)) continue;
        float distance;
        glm::vec3 normal;
        if (!placed.Box(*collider).Raycast(origin, direction, limit, distance, normal)) continue;
        // A full buffer keeps the earlier of two equal distances.
        if (full && distance >= hits[capacity - 1].distance) continue;
        InsertNearestFirst(hits, full ? capacity - 1 : count++,
                           RaycastHit{collider, ray.GetPoint(distance), distance, normal});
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
    std::vector<RaycastHit> hits;
    for (BoxCollider* collider : Colliders()) {
        if (!OnLayers(collider, mask)) continue;
        const Placed placed(*collider);
        if (!placed.MayMeetRay(ray.origin(), ray.direction(), maxDistance)) continue;
        float distance;
        glm::vec3 normal;
        if (placed.Box(*collider).Raycast(ray.origin(), ray.direction(), maxDistance, distance, normal))
            hits.push_back(RaycastHit{collider, ray.GetPoint(distance), distance, normal});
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
    const OrientedBox query = OrientedBox::FromRotation(center, halfExtents, rotation);
    const Bounds queryBounds = query.bounds();
    const float queryRadius = glm::length(halfExtents) + OrientedBox::ContactTolerance;
    size_t count = 0;
    for (BoxCollider* collider : Colliders()) {
        if (!OnLayers(collider, mask)) continue;
        const Placed placed(*collider);
        if (placed.Apart(center, queryRadius)) continue;
        const OrientedBox box = placed.Box(*collider);
        if (BoundsApart(queryBounds, box.bounds()) || !query.Overlaps(box)) continue;
        results[count++] = collider;
        if (count == capacity) break;
    }
    return static_cast<int>(count);
}

std::vector<BoxCollider*> Physics::OverlapBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation,
                                              LayerMask mask) {
    CheckHalfExtents(halfExtents);
    std::vector<BoxCollider*> found;
    const OrientedBox query = OrientedBox::FromRotation(center, halfExtents, rotation);
    const Bounds queryBounds = query.bounds();
    const float queryRadius = glm::length(halfExtents) + OrientedBox::ContactTolerance;
    for (BoxCollider* collider : Colliders()) {
        if (!OnLayers(collider, mask)) continue;
        const Placed placed(*collider);
        if (placed.Apart(center, queryRadius)) continue;
        const OrientedBox box = placed.Box(*collider);
        if (!BoundsApart(queryBounds, box.bounds()) && query.Overlaps(box)) found.push_back(collider);
    }
    return found;
}

}  // namespace engine
