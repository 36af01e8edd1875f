// Physics queries over the box colliders of the loaded scenes: ray casts and box overlaps, filtered
// by layer. There is no simulation and no broadphase: every query scans a flat table of the world
// boxes of the enabled colliders on active objects, rebuilt for the colliders whose transforms
// changed since, so a collider moved, turned or scaled a moment ago is found where it now is.
#pragma once

#include <limits>
#include <span>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Physics {
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // Fills hits with what the ray meets within maxDistance on the mask's layers, nearest first,
    // keeping the hits.size() nearest; returns how many it wrote. Allocates nothing. A ray that
    // starts inside a box does not hit that box. Equal distances keep the order colliders were
    // enabled in. A negative or NaN maxDistance throws std::invalid_argument.
    static int Raycast(const Ray& ray, float maxDistance, LayerMask mask, std::span<RaycastHit> hits);
    // The nearest hit only.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        LayerMask mask = LayerMask::Everything());
    // Every hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity,
                                              LayerMask mask = LayerMask::Everything());

    // The colliders on the mask's layers that overlap or touch the box of these half extents
    // turned by rotation about center, in the order they were enabled. A negative or non-finite
    // half extent throws std::invalid_argument.
    static std::vector<BoxCollider*> OverlapBox(glm::vec3 center, glm::vec3 halfExtents,
                                                glm::quat rotation = glm::quat(1, 0, 0, 0),
                                                LayerMask mask = LayerMask::Everything());
    // The same into a caller's buffer, allocating nothing; returns how many it wrote (the first
    // results.size() found).
    static int OverlapBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation, LayerMask mask,
                          std::span<BoxCollider*> results);

    // Colliders the queries can hit now.
    static int colliderCount();

private:
    friend class BoxCollider;
    static void Register(BoxCollider* collider);
    static void Unregister(BoxCollider* collider);
    // The collider's own box (centre, size) changed.
    static void ColliderChanged(BoxCollider* collider);
};

}  // namespace engine
