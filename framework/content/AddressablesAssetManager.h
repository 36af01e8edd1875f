// The asset side of the addressables front end: loads by reference, by keys, from locations and of
// locations, each run as a routine on the shared scheduler that reports progress every frame and,
// when done, keeps the handle under the reference or key collection that made it, so that one
// load or everything can be released later. Everything here is process-wide and lives without the
// AddressablesSystem component.
//
// References and key collections are shared objects held by identity: loading the same
// collection object again while its first load is held calls back with the new result and then
// releases the new load (the first stays held). Callbacks and progress actions may be empty.
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/addressables/Addressables.h"
#include "engine/addressables/AssetReference.h"
#include "engine/core/Log.h"
#include "engine/routine/Scheduler.h"
#include "framework/content/AssetReferanceAsyncOperationHandleDictionaryHolder.h"
#include "framework/content/IReleaseableAsyncOperationHandleHolder.h"
#include "framework/content/ListAssetReferanceAsyncOperationHandleDictionaryHolder.h"

namespace orvo {

template <class T>
concept AssetReferenceClass = std::derived_from<T, engine::AssetReference>;
// A component reference names the class it yields.
template <class T>
concept ComponentReferenceClass = AssetReferenceClass<T> && requires {
    typename T::ComponentType;
};
template <class T>
concept KeyCollection = std::same_as<T, std::vector<std::string>>;
template <class T>
concept LocationList = std::same_as<T, std::vector<engine::ResourceLocation>>;

class AddressablesAssetManager {
public:
    using Progress = std::function<void(float)>;
    template <class U>
    using AssetList = std::vector<std::shared_ptr<U>>;
    using Locations = std::vector<engine::ResourceLocation>;
    using HolderList = std::vector<IReleaseableAsyncOperationHandleHolder<>*>;
    // Not deduced, so that U keeps its default and any callable converts.
    template <class U>
    using LocationsCallback = std::type_identity_t<std::function<void(std::optional<std::vector<U>>)>>;

    // Holders keyed by references, and by key collections or location lists, each listed once in
    // the order they were made; the asset loads in flight.
    static const HolderList& OperationHolderDictionaryListAssetReferance();
    static const HolderList& OperationHolderDictionaryListIEnumarable();
    static const std::vector<engine::AsyncOperationHandle<>>& CurrentOperations();

    // One asset of class U. A component reference loads through its own LoadAssetAsync, and its
    // component is handed over as a U when it is one. A failed load is held like any other and
    // calls back with null.
    template <class T, class U>
    requires AssetReferenceClass<T>
    static engine::RoutineHandle LoadAssetAsync(std::shared_ptr<T> assetReference,
                                                std::function<void(std::shared_ptr<U>)> completionCallback,
                                                Progress percentageAction = {}) {
        if (!Accept(assetReference.get())) return {};
        if constexpr (ComponentReferenceClass<T>) {
            auto handle = assetReference->LoadAssetAsync();
            return Start<AssetReferanceAsyncOperationHandleDictionaryHolder<T>>(
                assetReference, handle, Deliver<U>(std::move(completionCallback)), std::move(percentageAction));
        } else {
            auto handle = assetReference->template LoadAssetAsync<U>();
            return Start<AssetReferanceAsyncOperationHandleDictionaryHolder<T>>(
                assetReference, handle, Deliver<U>(std::move(completionCallback)), std::move(percentageAction));
        }
    }

    // Every asset of class U the keys match, combined by mergeMode; calls back with the list, or
    // with none when the load failed.
    template <class T, class U>
    requires KeyCollection<T>
    static engine::RoutineHandle LoadAssetAsync(std::shared_ptr<T> keys,
                                                std::function<void(std::optional<AssetList<U>>)> completionCallback,
                                                engine::MergeMode mergeMode, Progress percentageAction = {}) {
        if (!Accept(keys.get())) return {};
        auto handle = engine::Addressables::LoadAssetsAsync<U>(*keys, mergeMode);
        return Start<ListAssetReferanceAsyncOperationHandleDictionaryHolder<T>>(
            keys, handle, DeliverList(std::move(completionCallback)), std::move(percentageAction));
    }

    // The assets at the locations, which must be of class U; a failure lets go of everything the
    // load had loaded and calls back with none.
    template <class T, class U>
    requires LocationList<T>
    static engine::RoutineHandle LoadAssetsFromLocationsAsync(
        std::shared_ptr<T> locations, std::function<void(std::optional<AssetList<U>>)> completionCallback,
        Progress percentageAction = {}) {
        if (!Accept(locations.get())) return {};
        auto handle = engine::Addressables::LoadAssetsAsync<U>(*locations);
        return Start<ListAssetReferanceAsyncOperationHandleDictionaryHolder<T>>(
            locations, handle, DeliverList(std::move(completionCallback)), std::move(percentageAction));
    }

    // The locations the keys resolve to, combined by mergeMode and limited to one class when
    // typeFilter names one. Locations are always ResourceLocation records, so U can be no other.
    template <class T, class U = engine::ResourceLocation>
    requires KeyCollection<T>
    static engine::RoutineHandle LoadResourceLocationsAsync(std::shared_ptr<T> keys,
                                                            LocationsCallback<U> completionCallback,
                                                            engine::MergeMode mergeMode,
                                                            std::optional<std::type_index> typeFilter,
                                                            Progress percentageAction = {}) {
        static_assert(std::is_same_v<U, engine::ResourceLocation>, "locations are ResourceLocation records");
        if (!Accept(keys.get())) return {};
        auto handle = engine::Addressables::LoadResourceLocationsAsync(*keys, mergeMode, typeFilter);
        return Start<ListAssetReferanceAsyncOperationHandleDictionaryHolder<T>>(
            keys, handle, DeliverList(std::move(completionCallback)), std::move(percentageAction));
    }

    // The locations of the reference's key, held under the reference.
    template <class T, class U = engine::ResourceLocation>
    requires AssetReferenceClass<T>
    static engine::RoutineHandle LoadResourceLocationsAsync(std::shared_ptr<T> assetReference,
                                                            LocationsCallback<U> completionCallback,
                                                            std::optional<std::type_index> typeFilter,
                                                            Progress percentageAction = {}) {
        static_assert(std::is_same_v<U, engine::ResourceLocation>, "locations are ResourceLocation records");
        if (!Accept(assetReference.get())) return {};
        auto handle = engine::Addressables::LoadResourceLocationsAsync(assetReference->RuntimeKey(), typeFilter);
        return Start<AssetReferanceAsyncOperationHandleDictionaryHolder<T>>(
            assetReference, handle, DeliverList(std::move(completionCallback)), std::move(percentageAction));
    }

    // Releases the load held under a reference (through the reference's own release); nothing
    // when none is held.
    template <class T>
    requires AssetReferenceClass<T>
    static void ReleaseLoadedTargetAsset(const std::shared_ptr<T>& asset) {
        if (AssetReferanceAsyncOperationHandleDictionaryHolder<T>::HasInstance())
            AssetReferanceAsyncOperationHandleDictionaryHolder<T>::Instance().ReleaseTargetAsset(asset);
    }
    // Releases the load held under a key collection or location list; nothing when none is held.
    template <class T>
    requires KeyCollection<T> || LocationList<T>
    static void ReleaseLoadedTargetAssets(const std::shared_ptr<T>& asset) {
        if (ListAssetReferanceAsyncOperationHandleDictionaryHolder<T>::HasInstance())
            ListAssetReferanceAsyncOperationHandleDictionaryHolder<T>::Instance().ReleaseTargetAsset(asset);
    }
    // Releases every held load, holders by reference first, each in the order it was made; the
    // holders stay. One frame later the engine unloads every asset nothing holds any more.
    static void ReleaseAllLoadedAssets();

private:
    static HolderList& ReferenceHolders();
    static HolderList& EnumerableHolders();
    static std::vector<engine::AsyncOperationHandle<>>& InFlight();
    static bool Accept(const void* reference);
    static engine::Routine UnloadUnusedAssetsNextFrame();

    // Until the routine is done the load is in flight; a routine stopped before (the shared
    // scheduler's StopAll) releases its load, so nothing stays in flight or held for ever.
    struct InFlightGuard {
        engine::AsyncOperationHandle<> handle;
        bool finished = false;
        explicit InFlightGuard(engine::AsyncOperationHandle<> h);
        ~InFlightGuard();
        InFlightGuard(const InFlightGuard&) = delete;
        InFlightGuard& operator=(const InFlightGuard&) = delete;
        void Finish();
    };

    template <class U, class TResult>
    static std::shared_ptr<U> As(const std::shared_ptr<TResult>& result) {
        if constexpr (std::is_convertible_v<std::shared_ptr<TResult>, std::shared_ptr<U>>)
            return result;
        else if constexpr (std::is_polymorphic_v<TResult> && std::is_polymorphic_v<U>)
            return std::dynamic_pointer_cast<U>(result);
        else
            return nullptr;
    }
    template <class U>
    static auto Deliver(std::function<void(std::shared_ptr<U>)> callback) {
        return [callback = std::move(callback)](const auto& handle) {
            if (callback) callback(As<U>(handle.Result()));
        };
    }
    template <class TList>
    static auto DeliverList(std::function<void(std::optional<TList>)> callback) {
        return [callback = std::move(callback)](const auto& handle) {
            if (!callback) return;
            if (handle.Succeeded())
                callback(handle.Result());
            else
                callback(std::nullopt);
        };
    }

    template <class THolder, class TKey, class TResult, class TDeliver>
    static engine::RoutineHandle Start(std::shared_ptr<TKey> key, engine::AsyncOperationHandle<TResult> handle,
                                       TDeliver deliver, Progress percentageAction) {
        InFlight().push_back(handle);
        return engine::SharedRoutines::Start(Track<THolder, TKey, TResult>(
            std::move(key), std::move(handle), std::move(deliver), std::move(percentageAction)));
    }

    template <class THolder, class TKey, class TResult>
    static engine::Routine Track(std::shared_ptr<TKey> key, engine::AsyncOperationHandle<TResult> handle,
                                 std::function<void(const engine::AsyncOperationHandle<TResult>&)> deliver,
                                 Progress percentageAction) {
        InFlightGuard guard(handle);
        while (!handle.IsDone()) {
            if (percentageAction) percentageAction(handle.PercentComplete());
            co_await engine::NextFrame{};
        }
        if (!THolder::HasInstance()) {
            HolderList& list = std::is_same_v<THolder, AssetReferanceAsyncOperationHandleDictionaryHolder<TKey>>
                                   ? ReferenceHolders()
                                   : EnumerableHolders();
            list.push_back(&THolder::Instance());
        }
        // The status is not judged: a failed load is held and called back like any other.
        const bool held = THolder::Instance().AddNewOperationHandle(key, handle);
        guard.Finish();
        if (deliver) deliver(handle);
        if (!held && handle.IsValid()) engine::Addressables::Release(handle);
    }
};

}  // namespace orvo
