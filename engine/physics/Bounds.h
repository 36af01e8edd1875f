// An axis-aligned box in world space: centre and size, with its corners and containment tests.
#pragma once

#include <glm/vec3.hpp>

namespace engine {

struct Bounds {
    glm::vec3 center{0};
    glm::vec3 size{0};  // never negative

    Bounds() = default;
    // A negative size component throws std::invalid_argument.
    Bounds(glm::vec3 center, glm::vec3 size);
    static Bounds FromMinMax(glm::vec3 min, glm::vec3 max);

    glm::vec3 extents() const { return size * 0.5f; }
    glm::vec3 min() const { return center - extents(); }
    glm::vec3 max() const { return center + extents(); }

    // Points on the surface count as inside; boxes that only touch intersect.
    bool Contains(glm::vec3 point) const;
    bool Intersects(const Bounds& other) const;
    // Grows to take in a point or another box.
    void Encapsulate(glm::vec3 point);
    void Encapsulate(const Bounds& other);

    bool operator==(const Bounds&) const = default;
};

}  // namespace engine
