// The addressable asset catalogue: entries registered in code under an address (and labels), each
// an asset loader, a template or a scene of the build; operations that load assets, asset lists,
// locations, scenes and template instances by key and complete on a later frame, each through an
// AsyncOperationHandle that the caller releases.
//
// Loaded assets are shared objects the catalogue caches. An asset stays cached while a handle holds
// it; once the last one is released it stays until UnloadUnusedAssets drops it (only when nothing
// outside the catalogue shares it either). A template's asset is a built copy kept inactive in the
// scene manager's asset scene: its components can be read, and InstantiateAsync makes live copies.
//
//   Addressables::RegisterAsset<Material>("materials/wall", [] { return std::make_shared<Material>("wall"); },
//                                         {.labels = {"house"}});
//   auto handle = Addressables::LoadAssetAsync<Material>("materials/wall");
//   handle.Completed([](AsyncOperationHandle<std::shared_ptr<Material>> h) { Use(h.Result()); });
//   ...
//   Addressables::Release(handle);
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/addressables/AsyncOperationHandle.h"
#include "engine/addressables/ResourceLocation.h"
#include "engine/addressables/SceneInstance.h"
#include "engine/core/TypeName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"

namespace engine {

class SceneObject;
class Template;
class Transform;

// How the entries matched by several keys combine. None and UseFirst take the entries of the first
// key that matches any.
enum class MergeMode { None, UseFirst, Union, Intersection };

// What a catalogue entry has besides its address and content.
struct AssetEntrySettings {
    std::vector<std::string> labels;  // further keys that match the entry
    int loadFrames = 1;               // frames a first load takes (at least 1)
};

class Addressables {
public:
    template <class T>
    using Loader = std::function<std::shared_ptr<T>()>;

    // Registering an address twice throws std::invalid_argument; so do an empty address or loader.
    template <class T>
    // The parameters below are moved into their sinks; clang-tidy misses a move inside a dependent call.
    // NOLINTNEXTLINE(performance-unnecessary-value-param)
    static void RegisterAsset(std::string address, Loader<T> loader, AssetEntrySettings settings = {}) {
        if (!loader) RefuseEntry(address, "has no loader");
        AddEntry(
            std::move(address), typeid(T), TypeName<T>(),
            [loader = std::move(loader)]() -> std::shared_ptr<void> { return loader(); }, std::move(settings));
    }
    // The entry's asset is a SceneObject: the template built once, inactive, in the asset scene.
    static void RegisterTemplate(std::string address, Template templ, AssetEntrySettings settings = {});
    // A scene of the build's scene list, loaded with LoadSceneAsync.
    static void RegisterScene(std::string address, std::string scenePath, AssetEntrySettings settings = {});
    static bool IsRegistered(std::string_view address);
    // The class of what the address holds (SceneObject for a template, SceneInstance for a scene).
    static std::optional<std::type_index> TypeOf(std::string_view address);

    // The first entry of class T matched by the key (an address or a label).
    template <class T>
    static AsyncOperationHandle<std::shared_ptr<T>> LoadAssetAsync(const std::string& key) {
        auto state = NewState<std::shared_ptr<T>>();
        auto locations = Locate({key}, MergeMode::UseFirst, std::type_index(typeid(T)), true);
        if (locations.size() > 1) locations.resize(1);
        StartAssetLoad(state, std::move(locations),
                       "No asset of type " + TypeName<T>() + " is registered under the key '" + key + "'.",
                       [](detail::OperationState& op, std::vector<std::shared_ptr<void>>& objects) {
                           static_cast<detail::TypedOperationState<std::shared_ptr<T>>&>(op).result =
                               std::static_pointer_cast<T>(objects.front());
                       });
        return AsyncOperationHandle<std::shared_ptr<T>>(std::move(state));
    }

    // Every entry of class T the keys match, combined by mode. Fails as a whole when any asset
    // fails to load: the result is then empty and nothing is held.
    template <class T>
    static AsyncOperationHandle<std::vector<std::shared_ptr<T>>> LoadAssetsAsync(const std::vector<std::string>& keys,
                                                                                 MergeMode mode) {
        return LoadListFrom<T>(Locate(keys, mode, std::type_index(typeid(T)), true),
                               "No asset of type " + TypeName<T>() + " matches the keys " + Describe(keys) + ".");
    }
    // The assets at the given locations, which must be entries of class T.
    template <class T>
    static AsyncOperationHandle<std::vector<std::shared_ptr<T>>> LoadAssetsAsync(
        const std::vector<ResourceLocation>& locations) {
        for (const ResourceLocation& location : locations)
            if (!location.Is<T>())
                return FailedList<T>("The location '" + location.primaryKey + "' holds a " + location.resourceTypeName +
                                     ", not a " + TypeName<T>() + ".");
        return LoadListFrom<T>(locations, "No locations to load " + TypeName<T>() + " from.");
    }

    // The locations of the entries the keys match (an empty list when none), optionally only those
    // of one class.
    static AsyncOperationHandle<std::vector<ResourceLocation>> LoadResourceLocationsAsync(
        const std::vector<std::string>& keys, MergeMode mode, std::optional<std::type_index> type = std::nullopt);
    static AsyncOperationHandle<std::vector<ResourceLocation>> LoadResourceLocationsAsync(
        const std::string& key, std::optional<std::type_index> type = std::nullopt);

    // Loads the scene registered under the key through the scene manager; the result is the scene.
    // Releasing the handle does not unload the scene: UnloadSceneAsync does.
    static AsyncOperationHandle<SceneInstance> LoadSceneAsync(const std::string& key, LoadSceneMode mode);
    // With autoReleaseHandle the handle is released once its completed-callbacks ran.
    static AsyncOperationHandle<SceneInstance> UnloadSceneAsync(SceneInstance scene, bool autoReleaseHandle = true);

    // A live copy of the template registered under the key, under parent (a root of the active
    // scene when null). The copy holds its template's asset until ReleaseInstance destroys it.
    static AsyncOperationHandle<Ref<SceneObject>> InstantiateAsync(const std::string& key, Transform* parent = nullptr);
    // Destroys an instance made by InstantiateAsync and releases its operation; false for any
    // other object.
    static bool ReleaseInstance(SceneObject* instance);

    // An operation that waits for the dependency, then for the operation next makes from it, and
    // completes with that one's result. It holds both until released. When the dependency fails,
    // next is not called and the chain fails with the dependency's error.
    template <class T, class TDependency>
    static AsyncOperationHandle<T> CreateChainOperation(
        AsyncOperationHandle<TDependency> dependency,
        std::function<AsyncOperationHandle<T>(const AsyncOperationHandle<TDependency>&)> next);
    // An operation that is done already: succeeded when error is empty, failed with it otherwise.
    template <class T>
    // NOLINTNEXTLINE(performance-unnecessary-value-param): moved, as in RegisterAsset
    static AsyncOperationHandle<T> CreateCompletedOperation(T result, std::string error = {}) {
        auto state = NewState<T>();
        state->result = std::move(result);
        const bool failed = !error.empty();
        Finish(*state, failed ? AsyncOperationStatus::Failed : AsyncOperationStatus::Succeeded, std::move(error));
        return AsyncOperationHandle<T>(std::move(state));
    }

    // Drops one reference of the handle's operation. Releasing an invalid handle (never started,
    // or already released to the end) logs a warning and does nothing else.
    static void Release(const AsyncOperationHandle<>& handle);

    // Operations started and not yet released.
    static size_t OperationCount();
    static bool IsLoaded(std::string_view address);
    // How many unreleased operations hold the address's asset.
    static int ReferenceCount(std::string_view address);
    // Releases the operations of instances destroyed by other means, then drops every cached asset
    // that nothing holds; returns how many assets it dropped. Run by the engine's unused-asset
    // unloading as well.
    static size_t UnloadUnusedAssets();

private:
    using ResultSetter = std::function<void(detail::OperationState&, std::vector<std::shared_ptr<void>>&)>;

    template <class T>
    static std::shared_ptr<detail::TypedOperationState<T>> NewState() {
        auto state = std::make_shared<detail::TypedOperationState<T>>();
        Track(*state);
        return state;
    }
    // NOLINTBEGIN(performance-unnecessary-value-param): moved, as in RegisterAsset
    template <class T>
    static AsyncOperationHandle<std::vector<std::shared_ptr<T>>> LoadListFrom(std::vector<ResourceLocation> locations,
                                                                              std::string errorWhenNone) {
        auto state = NewState<std::vector<std::shared_ptr<T>>>();
        StartAssetLoad(state, std::move(locations), std::move(errorWhenNone),
                       [](detail::OperationState& op, std::vector<std::shared_ptr<void>>& objects) {
                           auto& result =
                               static_cast<detail::TypedOperationState<std::vector<std::shared_ptr<T>>>&>(op).result;
                           result.reserve(objects.size());
                           for (auto& object : objects) result.push_back(std::static_pointer_cast<T>(object));
                       });
        return AsyncOperationHandle<std::vector<std::shared_ptr<T>>>(std::move(state));
    }
    // NOLINTEND(performance-unnecessary-value-param)
    template <class T>
    // NOLINTNEXTLINE(performance-unnecessary-value-param): moved, as in RegisterAsset
    static AsyncOperationHandle<std::vector<std::shared_ptr<T>>> FailedList(std::string error) {
        auto state = NewState<std::vector<std::shared_ptr<T>>>();
        FailLater(state, std::move(error));
        return AsyncOperationHandle<std::vector<std::shared_ptr<T>>>(std::move(state));
    }

    [[noreturn]] static void RefuseEntry(const std::string& address, const char* reason);
    static void AddEntry(std::string address, std::type_index type, std::string typeName,
                         std::function<std::shared_ptr<void>()> loader, AssetEntrySettings settings);
    static std::vector<ResourceLocation> Locate(const std::vector<std::string>& keys, MergeMode mode,
                                                std::optional<std::type_index> type, bool assetsOnly);
    static std::string Describe(const std::vector<std::string>& keys);
    static void Track(detail::OperationState& state);
    static void StartAssetLoad(std::shared_ptr<detail::OperationState> state, std::vector<ResourceLocation> locations,
                               std::string errorWhenNone, ResultSetter setResult);
    // Fails the operation on the next frame, logging the error then.
    static void FailLater(std::shared_ptr<detail::OperationState> state, std::string error);
    static void Finish(detail::OperationState& state, AsyncOperationStatus status, std::string error);
    static void Acquire(const AsyncOperationHandle<>& handle);
};

template <class T, class TDependency>
AsyncOperationHandle<T> Addressables::CreateChainOperation(
    AsyncOperationHandle<TDependency> dependency,
    std::function<AsyncOperationHandle<T>(const AsyncOperationHandle<TDependency>&)> next) {
    auto state = NewState<T>();
    AsyncOperationHandle<T> chain(state);
    if (!dependency.IsValid()) {
        Finish(*state, AsyncOperationStatus::Failed, "The dependency of a chained operation is not valid.");
        return chain;
    }
    Acquire(dependency);
    auto second = std::make_shared<AsyncOperationHandle<T>>();
    state->onRelease.push_back([dependency, second] {
        Release(dependency);
        if (second->IsValid()) Release(*second);
    });
    state->progressSource = [dependency, second] {
        return (dependency.PercentComplete() + (second->IsValid() ? second->PercentComplete() : 0.0f)) / 2.0f;
    };
    std::weak_ptr<detail::TypedOperationState<T>> weak = state;
    dependency.Completed([weak, second, next = std::move(next)](AsyncOperationHandle<TDependency> done) {
        auto chained = weak.lock();
        if (!chained || chained->released) return;
        if (!done.Succeeded()) {
            Finish(*chained, AsyncOperationStatus::Failed, done.OperationException());
            return;
        }
        *second = next(done);
        if (!second->IsValid()) {
            Finish(*chained, AsyncOperationStatus::Failed, "The second step of a chained operation gave no operation.");
            return;
        }
        second->Completed([weak](AsyncOperationHandle<T> finished) {
            auto chainedState = weak.lock();
            if (!chainedState || chainedState->released) return;
            chainedState->result = finished.Result();
            Finish(*chainedState, finished.Succeeded() ? AsyncOperationStatus::Succeeded : AsyncOperationStatus::Failed,
                   finished.OperationException());
        });
    });
    return chain;
}

}  // namespace engine
