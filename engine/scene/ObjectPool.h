// Copies of templates handed out and taken back: a returned copy is deactivated and kept under the
// pool's own object (across scene changes) until the same template is asked for again.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

namespace engine {

// Components that want to hear when their copy is handed out or taken back implement this.
class IPoolable {
public:
    virtual ~IPoolable() = default;
    virtual void OnSpawn() {}
    virtual void OnDespawn() {}
};

class ObjectPool {
public:
    // A copy under parent (null: a root of the active scene); keepWorldPosition as for Instantiate.
    static SceneObject* Spawn(const Template& t, Transform* parent = nullptr, bool keepWorldPosition = false);
    // A copy at a world position and rotation.
    static SceneObject* Spawn(const Template& t, glm::vec3 position, glm::quat rotation, Transform* parent = nullptr);

    // Takes a copy back: at once, or after delay seconds of scaled time. An object the pool never
    // handed out is destroyed, with a warning.
    static void Despawn(SceneObject* copy, float delay = 0);

    static int FreeCount(const Template& t);
    static bool IsSpawned(const SceneObject* copy);
};

}  // namespace engine
