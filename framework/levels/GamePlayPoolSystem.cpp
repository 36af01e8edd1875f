// Registration by class and the level-change sweep.
#include "framework/levels/GamePlayPoolSystem.h"

#include <algorithm>

namespace orvo {

// Keeps unowned controllers in a list keyed by runtime class: adding and removing match by class,
// while the sweep checks by address.
void GamePlayPoolSystem::AddToPool(IDespawnablePoolController* poolManagerInstance) {
    if (!poolManagerInstance) return;
    // Dereferencing gives the object's most derived class; typeid of the pointer would be alike
    // for every controller.
    const std::type_index type(typeid(*poolManagerInstance));
    for (const auto& entry : poolSystemDictionary)
        if (entry.first == type) return;
    poolSystemDictionary.emplace_back(type, poolManagerInstance);
}

void GamePlayPoolSystem::RemoveFromPool(const IDespawnablePoolController* poolManagerInstance) {
    if (!poolManagerInstance) return;
    const std::type_index type(typeid(*poolManagerInstance));
    std::erase_if(poolSystemDictionary, [&](const auto& entry) { return entry.first == type; });
}

void GamePlayPoolSystem::DespawnAll() {
    // A controller's DespawnAll may disable objects and so unregister controllers: walk a copy.
    const auto controllers = poolSystemDictionary;
    for (const auto& [type, controller] : controllers) {
        // Looked up by address in the live list, since an earlier call may have unregistered this
        // controller: if A's sweep removes B, the copy A, B, C runs only A and C.
        const bool stillRegistered =
            std::any_of(poolSystemDictionary.begin(), poolSystemDictionary.end(),
                        [&held = controller](const auto& entry) { return entry.second == held; });
        if (stillRegistered) controller->DespawnAll();
    }
}

}  // namespace orvo
