// The completed loads made from one class of key collection or location list, each under the
// collection object that made it (by identity, not by content). One holder per class, made on
// first use and kept for the rest of the process.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/addressables/Addressables.h"
#include "engine/core/Context.h"
#include "framework/content/IReleaseableAsyncOperationHandleHolder.h"

namespace orvo {

template <class T>
class ListAssetReferanceAsyncOperationHandleDictionaryHolder final : public IReleaseableAsyncOperationHandleHolder<T> {
public:
    static ListAssetReferanceAsyncOperationHandleDictionaryHolder& Instance() {
        auto& slot = Slot();
        if (!slot) slot.reset(new ListAssetReferanceAsyncOperationHandleDictionaryHolder());
        return *slot;
    }
    static bool HasInstance() { return static_cast<bool>(Slot()); }

    // One entry per collection object: false, and nothing changes, when it is held already.
    bool AddNewOperationHandle(std::shared_ptr<T> keys, engine::AsyncOperationHandle<> handle) {
        if (Find(keys) != _allAsyncOperationDictionary.end()) return false;
        _allAsyncOperationDictionary.push_back({std::move(keys), std::move(handle)});
        return true;
    }
    bool Holds(const std::shared_ptr<T>& keys) const { return Find(keys) != _allAsyncOperationDictionary.end(); }
    engine::AsyncOperationHandle<> HandleOf(const std::shared_ptr<T>& keys) const {
        auto it = Find(keys);
        return it == _allAsyncOperationDictionary.end() ? engine::AsyncOperationHandle<>{} : it->handle;
    }
    size_t Count() const override { return _allAsyncOperationDictionary.size(); }

    void ReleaseAll() override {
        auto entries = std::move(_allAsyncOperationDictionary);
        _allAsyncOperationDictionary.clear();
        for (Entry& entry : entries)
            if (entry.handle.IsValid()) engine::Addressables::Release(entry.handle);
    }
    void ReleaseTargetAsset(const std::shared_ptr<T>& asset) override {
        auto it = Find(asset);
        if (it == _allAsyncOperationDictionary.end()) return;
        engine::AsyncOperationHandle<> handle = it->handle;
        _allAsyncOperationDictionary.erase(it);
        if (handle.IsValid()) engine::Addressables::Release(handle);
    }

private:
    struct Entry {
        std::shared_ptr<T> keys;
        engine::AsyncOperationHandle<> handle;
    };

    ListAssetReferanceAsyncOperationHandleDictionaryHolder() = default;

    auto Find(const std::shared_ptr<T>& keys) const {
        return std::find_if(_allAsyncOperationDictionary.begin(), _allAsyncOperationDictionary.end(),
                            [&](const Entry& e) { return e.keys == keys; });
    }

    static std::unique_ptr<ListAssetReferanceAsyncOperationHandleDictionaryHolder>& Slot() {
        // One holder per context at most; a new context starts without one.
        return engine::ContextState<std::unique_ptr<ListAssetReferanceAsyncOperationHandleDictionaryHolder>>();
    }

    std::vector<Entry> _allAsyncOperationDictionary;  // in the order the loads completed
};

}  // namespace orvo
