// Axis-aligned box arithmetic.
#include "engine/physics/Bounds.h"

#include <stdexcept>

#include <glm/common.hpp>

namespace engine {

// Keeps a box as centre and size; tests and growth work on the two corners derived from them, and
// growth ends in the constructor's size check.
Bounds::Bounds(glm::vec3 c, glm::vec3 s) : center(c), size(s) {
    // Written as a negated >= so that a NaN component, which fails the comparison, throws as well.
    if (!(s.x >= 0 && s.y >= 0 && s.z >= 0)) throw std::invalid_argument("a box cannot have a negative size");
}

Bounds Bounds::FromMinMax(glm::vec3 lo, glm::vec3 hi) {
    // The corners may come in any order: x values 3 and 1 become 1 and 3, giving centre 2 and size
    // 2.
    glm::vec3 a = glm::min(lo, hi), b = glm::max(lo, hi);
    return Bounds((a + b) * 0.5f, b - a);
}

bool Bounds::Contains(glm::vec3 p) const {
    glm::vec3 lo = min(), hi = max();
    return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
    glm::vec3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
    return a0.x <= b1.x && b0.x <= a1.x && a0.y <= b1.y && b0.y <= a1.y && a0.z <= b1.z && b0.z <= a1.z;
}

void Bounds::Encapsulate(glm::vec3 p) { *this = FromMinMax(glm::min(min(), p), glm::max(max(), p)); }

void Bounds::Encapsulate(const Bounds& o) { *this = FromMinMax(glm::min(min(), o.min()), glm::max(max(), o.max())); }

}  // namespace engine
