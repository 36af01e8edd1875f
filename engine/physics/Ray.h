// A half-line: an origin and a unit direction. Distances along a ray are world units.
#pragma once

#include <glm/vec3.hpp>

namespace engine {

class Ray {
public:
    Ray() = default;  // from the origin along +z
    // The direction is normalised; a zero or non-finite direction throws std::invalid_argument.
    Ray(glm::vec3 origin, glm::vec3 direction);

    glm::vec3 origin() const { return _origin; }
    glm::vec3 direction() const { return _direction; }
    void SetOrigin(glm::vec3 origin) { _origin = origin; }
    void SetDirection(glm::vec3 direction);

    glm::vec3 GetPoint(float distance) const { return _origin + _direction * distance; }

private:
    glm::vec3 _origin{0};
    glm::vec3 _direction{0, 0, 1};
};

}  // namespace engine
