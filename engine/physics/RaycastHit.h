// One thing a ray met: the collider (a weak handle, so a hit buffer kept across frames never
// dangles), the world point, the distance along the ray and the unit normal of the face entered.
#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/Ref.h"

namespace engine {

struct RaycastHit {
    Ref<BoxCollider> collider;
    glm::vec3 point{0};
    float distance = 0;
    glm::vec3 normal{0};
};

}  // namespace engine
