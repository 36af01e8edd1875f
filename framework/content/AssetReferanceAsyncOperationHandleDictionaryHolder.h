// The completed loads of one asset-reference class, each under the reference that made it. One
// holder per class, made on first use and kept for the rest of the context.
#pragma once

#include <memory>

#include "engine/addressables/Addressables.h"
#include "engine/addressables/AssetReference.h"
#include "engine/core/Context.h"
#include "framework/content/AsyncOperationHandleDictionaryHolder.h"

namespace orvo {

template <class T>
class AssetReferanceAsyncOperationHandleDictionaryHolder final : public AsyncOperationHandleDictionaryHolder<T> {
public:
    static AssetReferanceAsyncOperationHandleDictionaryHolder& Instance() {
        auto& slot = Slot();
        if (!slot) slot.reset(new AssetReferanceAsyncOperationHandleDictionaryHolder());
        return *slot;
    }
    static bool HasInstance() { return static_cast<bool>(Slot()); }

private:
    using Entry = typename AsyncOperationHandleDictionaryHolder<T>::Entry;

    AssetReferanceAsyncOperationHandleDictionaryHolder() = default;

    // The reference's own release lets go of its load (for a component reference, of the chain
    // and the template under it). A held handle the reference does not own (locations resolved
    // for it) is released here, so a release never leaves a load behind nor releases one twice.
    void Release(Entry& entry) override {
        if (entry.key->IsValid()) entry.key->ReleaseAsset();
        if (entry.handle.IsValid()) engine::Addressables::Release(entry.handle);
    }

    static std::unique_ptr<AssetReferanceAsyncOperationHandleDictionaryHolder>& Slot() {
        // One holder per context at most; a new context starts without one.
        return engine::ContextState<std::unique_ptr<AssetReferanceAsyncOperationHandleDictionaryHolder>>();
    }
};

}  // namespace orvo
