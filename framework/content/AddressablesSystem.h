// The framework's front end to the addressable asset catalogue, a system like any other: present
// in a scene it registers and waits to be called. Asset loads start a routine on the shared
// scheduler and return at once; scene operations return tasks. Everything forwards to the two
// process-wide managers, which keep the bookkeeping (AddressablesAssetManager,
// AddressablesSceneManager). Every callback and progress action may be empty.
//
//   auto icons = std::make_shared<AssetReferenceAtlas>("atlases/icons");
//   Orvo::GetSystem<AddressablesSystem>()->LoadAssetAsync<AssetReferenceAtlas, engine::SpriteAtlas>(
//       icons, [](std::shared_ptr<engine::SpriteAtlas> atlas) { ... });
//   ...
//   Orvo::GetSystem<AddressablesSystem>()->ReleaseLoadedTargetAsset(icons);
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/routine/Task.h"
#include "framework/content/AddressablesAssetManager.h"
#include "framework/content/AddressablesSceneManager.h"
#include "framework/core/BaseSystem.h"

namespace orvo {

class AddressablesSystem : public BaseSystem<AddressablesSystem> {
public:
    using Progress = std::function<void(float)>;
    template <class U>
    using AssetList = AddressablesAssetManager::AssetList<U>;
    using Locations = AddressablesAssetManager::Locations;

    template <class T, class U>
    requires AssetReferenceClass<T> engine::RoutineHandle LoadAssetAsync(
        std::shared_ptr<T> assetReference, std::function<void(std::shared_ptr<U>)> completionCallback,
        Progress percentageAction = {}) {
        return AddressablesAssetManager::LoadAssetAsync<T, U>(std::move(assetReference), std::move(completionCallback),
                                                              std::move(percentageAction));
    }
    template <class T, class U>
    requires KeyCollection<T> engine::RoutineHandle LoadAssetAsync(
        std::shared_ptr<T> keys, std::function<void(std::optional<AssetList<U>>)> completionCallback,
        engine::MergeMode mergeMode, Progress percentageAction = {}) {
        return AddressablesAssetManager::LoadAssetAsync<T, U>(std::move(keys), std::move(completionCallback), mergeMode,
                                                              std::move(percentageAction));
    }
    template <class T, class U>
    requires LocationList<T> engine::RoutineHandle LoadAssetsFromLocationsAsync(
        std::shared_ptr<T> locations, std::function<void(std::optional<AssetList<U>>)> completionCallback,
        Progress percentageAction = {}) {
        return AddressablesAssetManager::LoadAssetsFromLocationsAsync<T, U>(
            std::move(locations), std::move(completionCallback), std::move(percentageAction));
    }
    template <class T, class U = engine::ResourceLocation>
    requires KeyCollection<T> engine::RoutineHandle LoadResourceLocationsAsync(
        std::shared_ptr<T> keys, AddressablesAssetManager::LocationsCallback<U> completionCallback,
        engine::MergeMode mergeMode, std::optional<std::type_index> typeFilter, Progress percentageAction = {}) {
        return AddressablesAssetManager::LoadResourceLocationsAsync<T, U>(
            std::move(keys), std::move(completionCallback), mergeMode, typeFilter, std::move(percentageAction));
    }
    template <class T, class U = engine::ResourceLocation>
    requires AssetReferenceClass<T> engine::RoutineHandle LoadResourceLocationsAsync(
        std::shared_ptr<T> assetReference, AddressablesAssetManager::LocationsCallback<U> completionCallback,
        std::optional<std::type_index> typeFilter, Progress percentageAction = {}) {
        return AddressablesAssetManager::LoadResourceLocationsAsync<T, U>(
            std::move(assetReference), std::move(completionCallback), typeFilter, std::move(percentageAction));
    }

    template <class T>
    void ReleaseLoadedTargetAsset(const std::shared_ptr<T>& asset) {
        AddressablesAssetManager::ReleaseLoadedTargetAsset<T>(asset);
    }
    template <class T>
    void ReleaseLoadedTargetAssets(const std::shared_ptr<T>& asset) {
        AddressablesAssetManager::ReleaseLoadedTargetAssets<T>(asset);
    }
    void ReleaseAllLoadedAssets();

    engine::Task<engine::SceneInstance> LoadSceneAsync(std::string addressablesKey, engine::LoadSceneMode sceneMode,
                                                       Progress percentageAction = {});
    engine::Task<> UnloadSceneAsync(std::string addressablesKey, Progress percentageAction = {});
    // The scene manager's unload-all with no key excepted: the last recorded scene stays.
    engine::Task<> UnloadAllAddtiveScenesAsync(Progress percentageAction = {});
    // Waits for the scene operations in flight, then runs a routine on the shared scheduler that
    // waits, testing each frame, until no asset load is in flight and calls completionCallback.
    // The task completes when that routine ends.
    engine::Task<> WaitTillAllCurrentOperationsFinish(std::function<void()> completionCallback = {});

private:
    static engine::Task<> WaitThenCallBack(std::function<void()> completionCallback);
    static engine::Routine CallBackWhenNoAssetLoadRuns(std::function<void()> completionCallback);
};

}  // namespace orvo
