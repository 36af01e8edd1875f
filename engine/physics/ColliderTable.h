// The physics queries' flat table of the enabled colliders' world boxes, in the order they were
// enabled. A box is rebuilt only when its transform's world version moved on (its own change, an
// ancestor's, its layer's), and the versions are read only when some watched transform changed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/OrientedBox.h"

namespace engine {

class BoxCollider;

class ColliderTable {
public:
    // Four colliders' spheres (each surely holding its box) and layer bits, lane by lane, so the
    // ray pre-test runs on four at once. Lanes past the last collider hold no layer.
    using Float4 = float __attribute__((vector_size(16)));
    using Int4 = int32_t __attribute__((vector_size(16)));
    struct SphereBlock {
        Float4 x, y, z, radius, radiusSquared;
        Int4 layerBit;
    };
    // A collider a ray may meet, and the least distance at which it could.
    struct Candidate {
        float nearest;
        uint32_t index;
    };
    struct Sphere {
        glm::vec3 center;
        float radiusSquared;
    };

    // The table of the current context, brought up to date with every transform.
    static ColliderTable& Current();

    void Add(BoxCollider* collider);
    void Remove(BoxCollider* collider);
    // The collider's own box (centre, size) changed.
    void Changed(BoxCollider* collider);

    size_t size() const { return _colliders.size(); }
    BoxCollider* collider(size_t i) const { return _colliders[i]; }
    const Sphere& sphere(size_t i) const { return _spheres[i]; }
    uint32_t layerBit(size_t i) const { return _layerBits[i]; }
    const OrientedBox& box(size_t i) const { return _boxes[i]; }
    const std::vector<SphereBlock>& blocks() const { return _blocks; }
    // Room for a query's working lists, one entry a collider, made when colliders are added so a
    // query allocates nothing. Queries do not nest, so one set serves them all.
    std::span<Candidate> candidates() { return _candidates; }
    std::span<uint32_t> hitIndices() { return _hitIndices; }

private:
    void Refresh();
    void Rebuild(size_t i);
    void WriteLane(size_t i);
    void Repack();
    size_t IndexOf(const BoxCollider* collider) const;

    std::vector<BoxCollider*> _colliders;
    std::vector<Sphere> _spheres;
    std::vector<uint32_t> _layerBits;
    std::vector<OrientedBox> _boxes;
    std::vector<uint32_t> _versions;
    std::vector<SphereBlock> _blocks;
    std::vector<Candidate> _candidates;
    std::vector<uint32_t> _hitIndices;
    uint64_t _seenChanges = 0;
};

}  // namespace engine
