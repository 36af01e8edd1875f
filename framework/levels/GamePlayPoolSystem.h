// The in-game pool controllers of the running level, one per controller class, so that every
// pooled copy they handed out can be taken back at once when the level unloads.
#pragma once

#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "framework/core/BaseSystem.h"
#include "framework/levels/IDespawnablePoolController.h"

namespace orvo {

class GamePlayPoolSystem final : public BaseSystem<GamePlayPoolSystem> {
public:
    // Registers the controller under its class unless one of that class is registered already.
    void AddToPool(IDespawnablePoolController* poolManagerInstance);
    // Removes whatever controller is registered under the class of the one given.
    void RemoveFromPool(const IDespawnablePoolController* poolManagerInstance);
    // The controller registered under exactly T, or null.
    template <class T>
    T* GetPoolManager() const {
        for (const auto& [type, controller] : poolSystemDictionary)
            if (type == std::type_index(typeid(T))) return dynamic_cast<T*>(controller);
        return nullptr;
    }
    // DespawnAll of every registered controller, in registration order.
    void DespawnAll();

    size_t Count() const { return poolSystemDictionary.size(); }

private:
    // Controllers unregister when disabled, and destruction disables first, so no entry outlives
    // its controller. A short list kept in registration order: walking it is deterministic.
    std::vector<std::pair<std::type_index, IDespawnablePoolController*>> poolSystemDictionary;
};

}  // namespace orvo
