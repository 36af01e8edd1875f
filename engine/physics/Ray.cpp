// Ray construction: the direction is kept unit length so hit distances are world distances.
#include "engine/physics/Ray.h"

#include <cmath>
#include <stdexcept>

#include <glm/geometric.hpp>

namespace engine {

Ray::Ray(glm::vec3 origin, glm::vec3 direction) : _origin(origin) { SetDirection(direction); }

void Ray::SetDirection(glm::vec3 direction) {
    float length = glm::length(direction);
    if (!(length > 1e-20f) || !std::isfinite(length))
        throw std::invalid_argument("a ray needs a finite, non-zero direction");
    _direction = direction / length;
}

}  // namespace engine
