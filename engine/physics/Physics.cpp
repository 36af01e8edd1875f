// The collider registry and the queries that scan it.
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <stdexcept>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/Context.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// Enabled colliders on active objects, in the order they were enabled, beside their world boxes.
// Kept by the colliders' enable and disable hooks, so a query never walks the scene tree; a box is
// rebuilt only when its transform's world version moved on (its own change, an ancestor's, its
// layer's), and the versions are checked only when some watched transform changed at all.
struct ColliderTable {
    // What the ray pre-test reads for every collider, packed together: a sphere that surely holds
    // the box, and the layer's bit.
    struct Sphere {
        glm::vec3 center;
        float radiusSquared;
        uint32_t layerBit;
    };

    std::vector<BoxCollider*> colliders;
    std::vector<Sphere> spheres;
    std::vector<OrientedBox> boxes;
    std::vector<uint32_t> versions;
    uint64_t seenChanges = 0;

    void Rebuild(size_t i) {
        const BoxCollider& collider = *colliders[i];
        const Transform& transform = collider.transform();
        const glm::mat4& matrix = transform.localToWorldMatrix();
        const glm::vec3 half = collider.size() * 0.5f;
        // The radius² bound (|a| + |b| + |c|)² ≤ 3(|a|² + |b|² + |c|²) over the half-edges needs
        // no square roots.
        spheres[i] = {glm::vec3(matrix[3]) + glm::mat3(matrix) * collider.center(),
                      3 * (glm::dot(glm::vec3(matrix[0]), glm::vec3(matrix[0])) * half.x * half.x +
                           glm::dot(glm::vec3(matrix[1]), glm::vec3(matrix[1])) * half.y * half.y +
                           glm::dot(glm::vec3(matrix[2]), glm::vec3(matrix[2])) * half.z * half.z),
                      1u << collider.sceneObject().layer()};
        boxes[i] = OrientedBox::FromMatrix(matrix, collider.center(), collider.size());
        versions[i] = transform.worldVersion();
    }

    // Brings every box up to date with its transform before a query reads them.
    void Refresh() {
        const uint64_t changes = Transform::watchedChanges();
        if (changes == seenChanges) return;
        for (size_t i = 0; i < colliders.size(); ++i)
            if (versions[i] != colliders[i]->transform().worldVersion()) Rebuild(i);
        seenChanges = changes;
    }

    size_t IndexOf(const BoxCollider* collider) const {
        return static_cast<size_t>(std::find(colliders.begin(), colliders.end(), collider) - colliders.begin());
    }
};

ColliderTable& Table() {
    ColliderTable& table = ContextState<ColliderTable>();
    table.Refresh();
    return table;
}

bool MayMeetRay(const ColliderTable::Sphere& sphere, glm::vec3 origin, glm::vec3 direction, float limit) {
    const glm::vec3 toCenter = sphere.center - origin;
    const float along = glm::dot(toCenter, direction);
    const glm::vec3 aside = toCenter - direction * along;
    if (glm::dot(aside, aside) > sphere.radiusSquared) return false;
    if (along < 0 && along * along > sphere.radiusSquared) return false;  // wholly behind the origin
    const float beyond = along - limit;
    return !(beyond > 0 && beyond * beyond > sphere.radiusSquared);       // wholly past the limit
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
    ColliderTable& table = Table();
    assert(table.IndexOf(collider) == table.colliders.size() && "collider registered twice");
    collider->transform().AddWatch();
    table.colliders.push_back(collider);
    table.spheres.emplace_back();
    table.boxes.emplace_back();
    table.versions.push_back(0);
    table.Rebuild(table.colliders.size() - 1);
}

void Physics::Unregister(BoxCollider* collider) {
    ColliderTable& table = ContextState<ColliderTable>();
    const size_t i = table.IndexOf(collider);
    if (i == table.colliders.size()) return;
    collider->transform().RemoveWatch();
    const auto at = static_cast<std::ptrdiff_t>(i);
    table.colliders.erase(table.colliders.begin() + at);
    table.spheres.erase(table.spheres.begin() + at);
    table.boxes.erase(table.boxes.begin() + at);
    table.versions.erase(table.versions.begin() + at);
}

void Physics::ColliderChanged(BoxCollider* collider) {
    ColliderTable& table = ContextState<ColliderTable>();
    const size_t i = table.IndexOf(collider);
    if (i != table.colliders.size()) table.Rebuild(i);
}

int Physics::colliderCount() { return static_cast<int>(ContextState<ColliderTable>().colliders.size()); }

int Physics::Raycast(const Ray& ray, float maxDistance, LayerMask mask, std::span<RaycastHit> hits) {
    CheckDistance(maxDistance);
    const size_t capacity = hits.size();
    if (capacity == 0 || mask.IsEmpty()) return 0;
    const ColliderTable& table = Table();
    const glm::vec3 origin = ray.origin(), direction = ray.direction();
    const uint32_t bits = mask.value();
    size_t count = 0;
    float limit = maxDistance;
    for (size_t i = 0, n = table.spheres.size(); i < n; ++i) {
        const ColliderTable::Sphere& sphere = table.spheres[i];
        if (!(sphere.layerBit & bits) || !MayMeetRay(sphere, origin, direction, limit)) continue;
        float distance;
        glm::vec3 normal;
        if (!table.boxes[i].Raycast(origin, direction, limit, distance, normal)) continue;
        // A full buffer keeps the earlier of two equal distances.
        const bool full = count == capacity;
        if (full && distance >= hits[capacity - 1].distance) continue;
        InsertNearestFirst(hits, full ? capacity - 1 : count++,
                           RaycastHit{table.colliders[i], ray.GetPoint(distance), distance, normal});
        if (count == capacity) limit = hits[capacity - 1].distance;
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
    const ColliderTable& table = Table();
    const uint32_t bits = mask.value();
    std::vector<RaycastHit> hits;
    for (size_t i = 0, n = table.spheres.size(); i < n; ++i) {
        const ColliderTable::Sphere& sphere = table.spheres[i];
        if (!(sphere.layerBit & bits) || !MayMeetRay(sphere, ray.origin(), ray.direction(), maxDistance)) continue;
        float distance;
        glm::vec3 normal;
        if (table.boxes[i].Raycast(ray.origin(), ray.direction(), maxDistance, distance, normal))
            hits.push_back(RaycastHit{table.colliders[i], ray.GetPoint(distance), distance, normal});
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
    const ColliderTable& table = Table();
    const OrientedBox query = OrientedBox::FromRotation(center, halfExtents, rotation);
    const Bounds queryBounds = query.bounds();
    const float queryRadius = glm::length(halfExtents) + OrientedBox::ContactTolerance;
    const uint32_t bits = mask.value();
    size_t count = 0;
    for (size_t i = 0, n = table.spheres.size(); i < n; ++i) {
        const ColliderTable::Sphere& sphere = table.spheres[i];
        if (!(sphere.layerBit & bits) || Apart(sphere, center, queryRadius)) continue;
        const OrientedBox& box = table.boxes[i];
        if (BoundsApart(queryBounds, box.bounds()) || !query.Overlaps(box)) continue;
        results[count++] = table.colliders[i];
        if (count == capacity) break;
    }
    return static_cast<int>(count);
}

std::vector<BoxCollider*> Physics::OverlapBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation,
                                              LayerMask mask) {
    CheckHalfExtents(halfExtents);
    const ColliderTable& table = Table();
    const OrientedBox query = OrientedBox::FromRotation(center, halfExtents, rotation);
    const Bounds queryBounds = query.bounds();
    const float queryRadius = glm::length(halfExtents) + OrientedBox::ContactTolerance;
    const uint32_t bits = mask.value();
    std::vector<BoxCollider*> found;
    for (size_t i = 0, n = table.spheres.size(); i < n; ++i) {
        const ColliderTable::Sphere& sphere = table.spheres[i];
        if (!(sphere.layerBit & bits) || Apart(sphere, center, queryRadius)) continue;
        const OrientedBox& box = table.boxes[i];
        if (!BoundsApart(queryBounds, box.bounds()) && query.Overlaps(box)) found.push_back(table.colliders[i]);
    }
    return found;
}

}  // namespace engine
