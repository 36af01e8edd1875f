// A box in world space as a parallelepiped: a centre and three half-edge vectors. A collider's
// local box under its object's local-to-world matrix becomes one of these, exactly, whatever the
// rotation and scale (a non-uniform parent scale shears it; a zero scale flattens it).
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/Bounds.h"

namespace engine {

class OrientedBox {
public:
    // Boxes whose gap is at most this many world units count as touching.
    static constexpr float ContactTolerance = 1e-4f;

    OrientedBox() = default;
    // The local box (centre, size) carried into the world by a local-to-world matrix.
    static OrientedBox FromMatrix(const glm::mat4& localToWorld, glm::vec3 localCenter, glm::vec3 localSize);
    // A box of these half extents turned by rotation about its centre.
    static OrientedBox FromRotation(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation);

    glm::vec3 center() const { return _center; }
    // From the centre to the middle of face pair i; zero along a flattened axis.
    glm::vec3 halfAxis(int i) const { return _half[i]; }
    // The smallest axis-aligned box around it.
    Bounds bounds() const;

    // Where the ray (unit direction) enters the box within maxDistance: the distance and the unit
    // normal of the face it enters through. A ray whose origin lies inside the box is leaving it
    // and does not hit it.
    bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, float& distance, glm::vec3& normal) const;
    // Separating-axis test; boxes that touch (within ContactTolerance) overlap.
    bool Overlaps(const OrientedBox& other) const;

private:
    // Edges that are not all at right angles (a shear) or not all of some length (a zero scale):
    // unit edge directions, completed where a column vanished, and faces from their cross products.
    void FinishGeneral(const glm::mat3& linear);

    // Directions below are of any non-zero length: the ray and overlap tests only use ratios, so
    // the usual box (rotated and scaled, no shear) needs no square roots to set up.
    glm::vec3 _center{0};
    glm::vec3 _half[3]{};    // half-edge vectors
    glm::vec3 _edge[3]{};    // edge directions, defined even where a half-edge is zero
    glm::vec3 _face[3]{};    // normal of face pair i, perpendicular to the other two edges
    float _faceExtent[3]{};  // dot(_half[i], _face[i]) ≥ 0: the slab of face pair i in _face[i] units
};

}  // namespace engine
