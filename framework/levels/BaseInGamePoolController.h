// Hands out pooled copies of templates during play and remembers them, so the in-game pool system
// can take all of them back when the level unloads. Registered with GamePlayPoolSystem while
// enabled. T is the component class of the copies it hands out.
#pragma once

#include <algorithm>
#include <concepts>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectPool.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "framework/core/Orvo.h"
#include "framework/levels/GamePlayPoolSystem.h"
#include "framework/levels/IDespawnablePoolController.h"

namespace orvo {

template <class T>
class BaseInGamePoolController : public engine::Component, public IDespawnablePoolController {
public:
    void OnEnable() override { Initialize(); }
    void OnDisable() override { DeInitialize(); }

    virtual void Initialize() {
        if (auto* pools = Orvo::GetSystem<GamePlayPoolSystem>()) pools->AddToPool(this);
    }
    virtual void DeInitialize() {
        // At shutdown nothing is asked of the registry any more.
        if (!Orvo::HasInstance()) return;
        if (auto* pools = Orvo::GetSystem<GamePlayPoolSystem>()) pools->RemoveFromPool(this);
    }

    // A pooled copy under parent (keeping its world placement when asked), remembered until it is
    // taken back. Null, with the copy returned, when the template's root has no U.
    template <std::derived_from<T> U>
    U* Spawn(const engine::Template& prefab, engine::Transform* parent, bool worldPositionStays) {
        return Remember<U>(engine::ObjectPool::Spawn(prefab, parent, worldPositionStays), prefab);
    }
    // A pooled copy at a world position and rotation, without parent.
    template <std::derived_from<T> U>
    U* Spawn(const engine::Template& prefab, glm::vec3 position, glm::quat rotation) {
        return Remember<U>(engine::ObjectPool::Spawn(prefab, position, rotation), prefab);
    }

    // Takes back the first remembered entry that is this copy; nothing when it is not remembered.
    virtual void Despawn(T* copy) {
        if (!copy) return;
        auto it = std::find_if(spawnedObjects.begin(), spawnedObjects.end(),
                               [copy](const engine::Ref<T>& entry) { return entry.Get() == copy; });
        if (it == spawnedObjects.end()) return;
        spawnedObjects.erase(it);
        // Taken back by other means already: the pool would destroy what it does not hand out.
        if (engine::ObjectPool::IsSpawned(&copy->sceneObject())) engine::ObjectPool::Despawn(&copy->sceneObject(), 0);
    }

    // Takes back every remembered copy at once, in the order handed out; copies destroyed
    // meanwhile are only forgotten.
    void DespawnAll() override {
        std::vector<engine::Ref<T>> spawned;
        spawned.swap(spawnedObjects);
        for (const engine::Ref<T>& entry : spawned)
            if (T* copy = entry.Get())
                if (engine::ObjectPool::IsSpawned(&copy->sceneObject()))
                    engine::ObjectPool::Despawn(&copy->sceneObject(), 0);
    }

    const std::vector<engine::Ref<T>>& SpawnedObjects() const { return spawnedObjects; }

protected:
    std::vector<engine::Ref<T>> spawnedObjects;

private:
    template <class U>
    U* Remember(engine::SceneObject* copy, const engine::Template& prefab) {
        if (!copy) return nullptr;
        U* component = copy->GetComponent<U>();
        if (!component) {
            engine::Log::Error("Pooled template '{}' has no {} at its root.", prefab.name(), engine::TypeName<U>());
            engine::ObjectPool::Despawn(copy, 0);
            return nullptr;
        }
        spawnedObjects.emplace_back(static_cast<T*>(component));
        return component;
    }
};

}  // namespace orvo
