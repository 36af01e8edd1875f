// Plane distances and the ray intersection.
#include "engine/physics/Plane.h"

#include <cmath>
#include <stdexcept>

#include <glm/geometric.hpp>

#include "engine/physics/Ray.h"

namespace engine {
namespace {
// Keeps a plane's normal at unit length, so that plain dot products give signed distances and
// Raycast can divide by the ray's approach speed to the plane.
glm::vec3 UnitNormal(glm::vec3 n) {
    float length = glm::length(n);
    if (!(length > 1e-20f) || !std::isfinite(length))
        throw std::invalid_argument("a plane needs a finite, non-zero normal");
    return n / length;
}
}  // namespace

Plane::Plane(glm::vec3 normal, float distance) : _normal(UnitNormal(normal)), _distance(distance) {}

// _normal is declared before _distance, so it is already normalised here: normal (0, 2, 0) through
// (0, 3, 0) gives -3.
Plane::Plane(glm::vec3 normal, glm::vec3 point) : _normal(UnitNormal(normal)), _distance(-glm::dot(_normal, point)) {}

float Plane::GetDistanceToPoint(glm::vec3 p) const { return glm::dot(_normal, p) + _distance; }

glm::vec3 Plane::ClosestPointOnPlane(glm::vec3 p) const { return p - _normal * GetDistanceToPoint(p); }

bool Plane::Raycast(const Ray& ray, float& enter) const {
    float approach = glm::dot(ray.direction(), _normal);
    if (std::abs(approach) < 1e-7f) {
        enter = 0;
        return false;
    }
    // From height 5 straight down onto the ground: -5 / -1 = 5.
    enter = -GetDistanceToPoint(ray.origin()) / approach;
    return enter >= 0;
}

}  // namespace engine
