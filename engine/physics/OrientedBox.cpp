// Ray and overlap tests on world boxes. Both work on the face normals of the parallelepiped, so a
// sheared or flattened box is tested as exactly as a plain rotated one.
#include "engine/physics/OrientedBox.h"

#include <cmath>
#include <limits>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace engine {
namespace {

constexpr float kTiny = 1e-12f;

glm::vec3 AnyPerpendicular(glm::vec3 v) {
    glm::vec3 other = std::abs(v.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    return glm::normalize(glm::cross(v, other));
}

// Unit directions for the three columns; a zero column (a zero scale) gets a direction that
// completes the others, so the flattened box still has well-defined faces.
void EdgeDirections(const glm::mat3& m, glm::vec3 (&edges)[3]) {
    bool ok[3];
    int good = 0;
    for (int i = 0; i < 3; ++i) {
        float length = glm::length(m[i]);
        ok[i] = length > kTiny;
        edges[i] = ok[i] ? m[i] / length : glm::vec3(0);
        good += ok[i];
    }
    if (good == 3) return;
    if (good == 0) {
        edges[0] = {1, 0, 0};
        edges[1] = {0, 1, 0};
        edges[2] = {0, 0, 1};
        return;
    }
    if (good == 1) {
        int a = ok[0] ? 0 : ok[1] ? 1 : 2;
        glm::vec3 p = AnyPerpendicular(edges[a]);
        edges[(a + 1) % 3] = p;
        edges[(a + 2) % 3] = glm::cross(edges[a], p);
        return;
    }
    int bad = !ok[0] ? 0 : !ok[1] ? 1 : 2;
    glm::vec3 n = glm::cross(edges[(bad + 1) % 3], edges[(bad + 2) % 3]);
    float length = glm::length(n);
    edges[bad] = length > kTiny ? n / length : AnyPerpendicular(edges[(bad + 1) % 3]);
}

float Radius(const glm::vec3 (&half)[3], glm::vec3 axis) {
    return std::abs(glm::dot(half[0], axis)) + std::abs(glm::dot(half[1], axis)) + std::abs(glm::dot(half[2], axis));
}

}  // namespace

OrientedBox OrientedBox::FromMatrix(const glm::mat4& m, glm::vec3 localCenter, glm::vec3 localSize) {
    OrientedBox box;
    const glm::mat3 linear(m);
    box._center = glm::vec3(m * glm::vec4(localCenter, 1));
    for (int i = 0; i < 3; ++i) box._half[i] = linear[i] * (localSize[i] * 0.5f);
    const float l0 = glm::dot(linear[0], linear[0]), l1 = glm::dot(linear[1], linear[1]),
                l2 = glm::dot(linear[2], linear[2]);
    const float d01 = glm::dot(linear[0], linear[1]), d12 = glm::dot(linear[1], linear[2]),
                d20 = glm::dot(linear[2], linear[0]);
    constexpr float square = 1e-10f;  // (cosine of the angle off a right angle)²
    const bool plain = l0 > kTiny && l1 > kTiny && l2 > kTiny && d01 * d01 <= square * l0 * l1 &&
                       d12 * d12 <= square * l1 * l2 && d20 * d20 <= square * l2 * l0;
    if (!plain) {
        box.FinishGeneral(linear);
        return box;
    }
    // Edges at right angles: each column is its own face normal.
    for (int i = 0; i < 3; ++i) {
        box._edge[i] = linear[i];
        box._face[i] = linear[i];
        box._faceExtent[i] = std::abs(glm::dot(box._half[i], linear[i]));
    }
    return box;
}

OrientedBox OrientedBox::FromRotation(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation) {
    OrientedBox box;
    const glm::mat3 r = glm::mat3_cast(glm::normalize(rotation));
    box._center = center;
    for (int i = 0; i < 3; ++i) {
        box._half[i] = r[i] * halfExtents[i];
        box._edge[i] = r[i];
        box._face[i] = r[i];
        box._faceExtent[i] = halfExtents[i];
    }
    return box;
}

void OrientedBox::FinishGeneral(const glm::mat3& linear) {
    glm::vec3 edges[3];
    EdgeDirections(linear, edges);
    for (int i = 0; i < 3; ++i) {
        _edge[i] = edges[i];
        glm::vec3 n = glm::cross(edges[(i + 1) % 3], edges[(i + 2) % 3]);
        float length = glm::length(n);
        // Two parallel edges leave no face between them; the edge itself is the best remaining axis.
        _face[i] = length > kTiny ? n / length : edges[i];
        _faceExtent[i] = std::abs(glm::dot(_half[i], _face[i]));
    }
}

Bounds OrientedBox::bounds() const {
    glm::vec3 extents = glm::abs(_half[0]) + glm::abs(_half[1]) + glm::abs(_half[2]);
    return Bounds(_center, extents * 2.0f);
}

bool OrientedBox::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, float& distance,
                          glm::vec3& normal) const {
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    int enterFace = -1;
    float enterSign = 0;
    const glm::vec3 offset = origin - _center;
    for (int i = 0; i < 3; ++i) {
        // In units of _face[i]: the slab is |dot(p − centre, face)| ≤ extent.
        const float h = _faceExtent[i];
        const float q = glm::dot(offset, _face[i]);
        const float approach = glm::dot(direction, _face[i]);
        if (approach == 0) {
            if (std::abs(q) > h) return false;  // parallel to this slab and outside it
            continue;
        }
        const float inverse = 1 / approach;
        float t0 = (-h - q) * inverse;
        float t1 = (h - q) * inverse;
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            enterFace = i;
            // Moving along +face the ray enters through the −face side, and the other way round.
            enterSign = approach > 0 ? -1.0f : 1.0f;
        }
        if (t1 < exit) exit = t1;
        if (enter > exit) return false;
    }
    if (enterFace < 0 || enter < 0 || enter > maxDistance) return false;
    distance = enter;
    normal = glm::normalize(_face[enterFace]) * enterSign;
    return true;
}

bool OrientedBox::Overlaps(const OrientedBox& other) const {
    const glm::vec3 between = other._center - _center;
    // Axes of any length: the gap allowed grows with the axis so touching is judged in world units.
    auto separates = [&](glm::vec3 axis, float length) {
        return std::abs(glm::dot(between, axis)) >
               Radius(_half, axis) + Radius(other._half, axis) + ContactTolerance * length;
    };
    for (int i = 0; i < 3; ++i) {
        if (separates(_face[i], glm::length(_face[i]))) return false;
        if (separates(other._face[i], glm::length(other._face[i]))) return false;
    }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const glm::vec3 axis = glm::cross(_edge[i], other._edge[j]);
            const float length = glm::length(axis);
            // Parallel edges add no axis the face normals have not tried already.
            if (length <= 1e-6f * glm::length(_edge[i]) * glm::length(other._edge[j])) continue;
            if (separates(axis, length)) return false;
        }
    return true;
}
}  // namespace engine
