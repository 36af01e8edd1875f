// An infinite plane: the points p with dot(normal, p) + distance = 0, normal of unit length.
// The puzzle intersects camera rays with the ground plane to find the point under a finger.
#pragma once

#include <glm/vec3.hpp>

namespace engine {

class Ray;

class Plane {
public:
    Plane() = default;  // the ground: normal +y through the origin
    // The normal is normalised; a zero or non-finite normal throws std::invalid_argument.
    Plane(glm::vec3 normal, float distance);
    Plane(glm::vec3 normal, glm::vec3 point);

    glm::vec3 normal() const { return _normal; }
    float distance() const { return _distance; }

    // Positive on the side the normal points to.
    float GetDistanceToPoint(glm::vec3 point) const;
    bool GetSide(glm::vec3 point) const { return GetDistanceToPoint(point) > 0; }
    glm::vec3 ClosestPointOnPlane(glm::vec3 point) const;

    // True when the ray meets the plane at or ahead of its origin; enter is the distance along the
    // ray (negative when the plane lies behind it, 0 when the ray runs parallel and never meets it).
    bool Raycast(const Ray& ray, float& enter) const;

private:
    glm::vec3 _normal{0, 1, 0};
    float _distance = 0;
};

}  // namespace engine
