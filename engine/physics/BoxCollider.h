// A box that ray casts and overlap queries can hit, on its object's layer. The box is given in the
// object's local space (centre and size) and follows the object's transform, rotation and scale
// included, at the moment of each query.
#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/Bounds.h"
#include "engine/physics/OrientedBox.h"
#include "engine/scene/Component.h"

namespace engine {

class BoxCollider : public Component {
public:
    BoxCollider() = default;
    // A negative or non-finite size component throws std::invalid_argument.
    explicit BoxCollider(glm::vec3 size, glm::vec3 center = glm::vec3(0));

    glm::vec3 center() const { return _center; }
    void SetCenter(glm::vec3 center);
    glm::vec3 size() const { return _size; }
    void SetSize(glm::vec3 size);

    // The box in world space as the transform stands now.
    OrientedBox worldBox() const;
    // The smallest axis-aligned world box around it.
    Bounds bounds() const { return worldBox().bounds(); }

    // Queries see a collider only between these two (enabled, on an object active in the
    // hierarchy); they keep the registry the queries scan, so subclasses cannot replace them.
    void OnEnable() final;
    void OnDisable() final;

private:
    glm::vec3 _center{0};
    glm::vec3 _size{1};
};

}  // namespace engine
