// The bookkeeping both holders of completed loads share: one entry per key object (by identity),
// in the order the loads completed, each released once whether one key or all are let go.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/addressables/Addressables.h"
#include "framework/content/IReleaseableAsyncOperationHandleHolder.h"

namespace orvo {

template <class T>
class AsyncOperationHandleDictionaryHolder : public IReleaseableAsyncOperationHandleHolder<T> {
public:
    // One entry per key object: false, and nothing changes, when it is held already.
    bool AddNewOperationHandle(std::shared_ptr<T> key, engine::AsyncOperationHandle<> handle) {
        if (Find(key) != _allAsyncOperationDictionary.end()) return false;
        _allAsyncOperationDictionary.push_back({std::move(key), std::move(handle)});
        return true;
    }
    bool Holds(const std::shared_ptr<T>& key) const { return Find(key) != _allAsyncOperationDictionary.end(); }
    // The handle held under the key; invalid when none is.
    engine::AsyncOperationHandle<> HandleOf(const std::shared_ptr<T>& key) const {
        auto it = Find(key);
        return it == _allAsyncOperationDictionary.end() ? engine::AsyncOperationHandle<>{} : it->handle;
    }
    size_t Count() const override { return _allAsyncOperationDictionary.size(); }

    // The list is taken before anything is released, so a release that reaches back into this
    // holder finds it empty instead of walking a list that changes under it.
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

protected:
    struct Entry {
        std::shared_ptr<T> key;
        engine::AsyncOperationHandle<> handle;
    };

    AsyncOperationHandleDictionaryHolder() = default;

    // Lets go of one forgotten entry's load; a holder whose keys own part of the load adds theirs.
    virtual void Release(Entry& entry) {
        if (entry.handle.IsValid()) engine::Addressables::Release(entry.handle);
    }

private:
    auto Find(const std::shared_ptr<T>& key) const {
        return std::find_if(_allAsyncOperationDictionary.begin(), _allAsyncOperationDictionary.end(),
                            [&](const Entry& e) { return e.key == key; });
    }

    std::vector<Entry> _allAsyncOperationDictionary;  // in the order the loads completed
};

}  // namespace orvo
