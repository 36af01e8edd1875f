// The release side of a holder of completed loads. The untyped form is what the asset manager's
// release-all lists walk, whatever the holders are keyed by; the typed form adds releasing the
// load held under one key.
#pragma once

#include <cstddef>
#include <memory>

namespace orvo {

template <class T = void>
class IReleaseableAsyncOperationHandleHolder;

template <>
class IReleaseableAsyncOperationHandleHolder<void> {
public:
    virtual ~IReleaseableAsyncOperationHandleHolder() = default;
    // Releases every held load that is still valid, then forgets them all.
    virtual void ReleaseAll() = 0;
    virtual size_t Count() const = 0;
};

template <class T>
class IReleaseableAsyncOperationHandleHolder : public IReleaseableAsyncOperationHandleHolder<> {
public:
    // Releases the load held under asset and forgets it; nothing when none is held.
    virtual void ReleaseTargetAsset(const std::shared_ptr<T>& asset) = 0;
};

}  // namespace orvo
