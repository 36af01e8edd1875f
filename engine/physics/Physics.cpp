// The collider registry and the queries that scan it.
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <stdexcept>

#include "engine/core/ProcessState.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// Enabled colliders on active objects, in the order they were enabled. Kept by the colliders'
// enable and disable hooks, so a query never walks the scene tree.
std::vector<BoxCollider*>& Colliders() {
    static std::vector<BoxCollider*>* colliders = [] {
        auto* list = new std::vector<BoxCollider*>();
        ProcessState::OnReset([list] { list->clear(); });
        return list;
    }();
    return *colliders;
}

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

}  // namespace

void Physics::Register(BoxCollider* collider) {
    auto& list = Colliders();
    assert(std::find(list.begin(), list.end(), collider) == list.end() && "collider registered twice");
    list.push_back(collider);
}

void Physics::Unregister(BoxCollider* collider) {
    auto& list = Colliders();
    auto it = std::find(list.begin(), list.end(), collider);
    if (it != list.end()) list.erase(it);
}

int Physics::colliderCount() { return static_cast<int>(Colliders().size()); }

int Physics::Raycast(const Ray& ray, float maxDistance, LayerMask mask, std::span<RaycastHit> hits) {
    CheckDistance(maxDistance);
    const int capacity = static_cast<int>(hits.size());
    if (capacity == 0 || mask.IsEmpty()) return 0;
    const glm::vec3 origin = ray.origin(), direction = ray.direction();
    int count = 0;
    for (BoxCollider* collider : Colliders()) {
        if (!OnLayers(collider, mask)) continue;
        const bool full = count == capacity;
        const float limit = full ? hits[capacity - 1].distance : maxDistance;
        float distance;
        glm::vec3 normal;
        if (!collider->worldBox().Raycast(origin, direction, limit, distance, normal)) continue;
        // A full buffer keeps the earlier of two equal distances.
        if (full && distance >= hits[capacity - 1].distance) continue;
        int at = full ? capacity - 1 : count++;
        while (at > 0 && hits[at - 1].distance > distance) {
            hits[at] = hits[at - 1];
            --at;
        }
        hits[at] = RaycastHit{collider, ray.GetPoint(distance), distance, normal};
    }
    return count;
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
        float distance;
        glm::vec3 normal;
        if (collider->worldBox().Raycast(ray.origin(), ray.direction(), maxDistance, distance, normal))
            hits.push_back(RaycastHit{collider, ray.GetPoint(distance), distance, normal});
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

int Physics::OverlapBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation, LayerMask mask,
                        std::span<BoxCollider*> results) {
    CheckHalfExtents(halfExtents);
    const int capacity = static_cast<int>(results.size());
    if (capacity == 0 || mask.IsEmpty()) return 0;
    const OrientedBox query = OrientedBox::FromRotation(center, halfExtents, rotation);
    const Bounds queryBounds = query.bounds();
    int count = 0;
    for (BoxCollider* collider : Colliders()) {
        if (!OnLayers(collider, mask)) continue;
        const OrientedBox box = collider->worldBox();
        if (BoundsApart(queryBounds, box.bounds()) || !query.Overlaps(box)) continue;
        results[count++] = collider;
        if (count == capacity) break;
    }
    return count;
}

std::vector<BoxCollider*> Physics::OverlapBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation,
                                              LayerMask mask) {
    CheckHalfExtents(halfExtents);
    std::vector<BoxCollider*> found;
    const OrientedBox query = OrientedBox::FromRotation(center, halfExtents, rotation);
    const Bounds queryBounds = query.bounds();
    for (BoxCollider* collider : Colliders()) {
        if (!OnLayers(collider, mask)) continue;
        const OrientedBox box = collider->worldBox();
        if (!BoundsApart(queryBounds, box.bounds()) && query.Overlaps(box)) found.push_back(collider);
    }
    return found;
}

}  // namespace engine
