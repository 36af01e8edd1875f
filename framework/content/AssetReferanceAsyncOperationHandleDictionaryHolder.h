// The completed loads of one asset-reference class, each under the reference that made it. One
// holder per class, made on first use and kept for the rest of the process.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/addressables/Addressables.h"
#include "engine/addressables/AssetReference.h"
#include "engine/core/Context.h"
#include "framework/content/IReleaseableAsyncOperationHandleHolder.h"

namespace orvo {

template <class T>
class AssetReferanceAsyncOperationHandleDictionaryHolder final : public IReleaseableAsyncOperationHandleHolder<T> {
public:
    static AssetReferanceAsyncOperationHandleDictionaryHolder& Instance() {
        auto& slot = Slot();
        if (!slot) slot.reset(new AssetReferanceAsyncOperationHandleDictionaryHolder());
        return *slot;
    }
    static bool HasInstance() { return static_cast<bool>(Slot()); }

    // One entry per reference: false, and nothing changes, when the reference is held already.
    bool AddNewOperationHandle(std::shared_ptr<T> assetReferance, engine::AsyncOperationHandle<> handle) {
        if (Find(assetReferance) != _allAsyncOperationDictionary.end()) return false;
        _allAsyncOperationDictionary.push_back({std::move(assetReferance), std::move(handle)});
        return true;
    }
    bool Holds(const std::shared_ptr<T>& assetReferance) const {
        return Find(assetReferance) != _allAsyncOperationDictionary.end();
    }
    // The handle held under the reference; invalid when none is.
    engine::AsyncOperationHandle<> HandleOf(const std::shared_ptr<T>& assetReferance) const {
        auto it = Find(assetReferance);
        return it == _allAsyncOperationDictionary.end() ? engine::AsyncOperationHandle<>{} : it->handle;
    }
    size_t Count() const override { return _allAsyncOperationDictionary.size(); }

    void ReleaseAll() override {
        auto entries = std::move(_allAsyncOperationDictionary);
        _allAsyncOperationDictionary.clear();
        for (Entry& entry : entries)
            if (entry.handle.IsValid()) Release(entry);
    }
    void ReleaseTargetAsset(const std::shared_ptr<T>& asset) override {
        auto it = Find(asset);
        if (it == _allAsyncOperationDictionary.end()) return;
        Entry entry = std::move(*it);
        _allAsyncOperationDictionary.erase(it);
        Release(entry);
    }

private:
    struct Entry {
        std::shared_ptr<T> reference;
        engine::AsyncOperationHandle<> handle;
    };

    AssetReferanceAsyncOperationHandleDictionaryHolder() = default;

    // The reference's own release lets go of its load (for a component reference, of the chain
    // and the template under it). A held handle the reference does not own (locations resolved
    // for it) is released here, so a release never leaves a load behind nor releases one twice.
    static void Release(Entry& entry) {
        if (entry.reference->IsValid()) entry.reference->ReleaseAsset();
        if (entry.handle.IsValid()) engine::Addressables::Release(entry.handle);
    }

    auto Find(const std::shared_ptr<T>& reference) const {
        return std::find_if(_allAsyncOperationDictionary.begin(), _allAsyncOperationDictionary.end(),
                            [&](const Entry& e) { return e.reference == reference; });
    }

    static std::unique_ptr<AssetReferanceAsyncOperationHandleDictionaryHolder>& Slot() {
        // One holder per context at most; a new context starts without one.
        return engine::ContextState<std::unique_ptr<AssetReferanceAsyncOperationHandleDictionaryHolder>>();
    }

    std::vector<Entry> _allAsyncOperationDictionary;  // in the order the loads completed
};

}  // namespace orvo
