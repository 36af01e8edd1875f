// The completed loads made from one class of key collection or location list, each under the
// collection object that made it (by identity, not by content). One holder per class, made on
// first use and kept for the rest of the context.
#pragma once

#include <memory>

#include "engine/core/Context.h"
#include "framework/content/AsyncOperationHandleDictionaryHolder.h"

namespace orvo {

template <class T>
class ListAssetReferanceAsyncOperationHandleDictionaryHolder final : public AsyncOperationHandleDictionaryHolder<T> {
public:
    static ListAssetReferanceAsyncOperationHandleDictionaryHolder& Instance() {
        auto& slot = Slot();
        if (!slot) slot.reset(new ListAssetReferanceAsyncOperationHandleDictionaryHolder());
        return *slot;
    }
    static bool HasInstance() { return static_cast<bool>(Slot()); }

private:
    ListAssetReferanceAsyncOperationHandleDictionaryHolder() = default;

    static std::unique_ptr<ListAssetReferanceAsyncOperationHandleDictionaryHolder>& Slot() {
        // One holder per context at most; a new context starts without one.
        return engine::ContextState<std::unique_ptr<ListAssetReferanceAsyncOperationHandleDictionaryHolder>>();
    }
};

}  // namespace orvo
