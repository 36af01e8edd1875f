// A reference to one catalogue entry by its GUID text (the entry's address), as a component keeps
// it in a field. It loads through the catalogue and remembers its own load, so that the load can
// be released through the reference. One load at a time: a second load while the first is held
// fails and logs an error.
//
// References are shared objects (std::shared_ptr): bookkeeping that keeps loads under their
// reference holds the reference itself, never a pointer that could outlive it.
#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>

#include "engine/addressables/Addressables.h"
#include "engine/core/Log.h"

namespace engine {

class AssetReference {
public:
    AssetReference() = default;
    explicit AssetReference(std::string guid) : _guid(std::move(guid)) {}
    virtual ~AssetReference() = default;
    // The reference holds a load; a copy would hold it twice.
    AssetReference(const AssetReference&) = delete;
    AssetReference& operator=(const AssetReference&) = delete;

    const std::string& AssetGUID() const { return _guid; }
    const std::string& RuntimeKey() const { return _guid; }
    bool RuntimeKeyIsValid() const { return Addressables::IsRegistered(_guid); }

    template <class U>
    AsyncOperationHandle<std::shared_ptr<U>> LoadAssetAsync() {
        if (_operation.IsValid()) return LoadedAlready<std::shared_ptr<U>>();
        auto handle = Addressables::LoadAssetAsync<U>(_guid);
        _operation = handle;
        return handle;
    }

    // The reference's own load; invalid while it holds none.
    const AsyncOperationHandle<>& OperationHandle() const { return _operation; }
    bool IsValid() const { return _operation.IsValid(); }
    bool IsDone() const { return _operation.IsDone(); }

    // Whether an asset (a shared object, a pointer or a value, held in the any) or the entry at a
    // path may be referenced by this kind of reference. Any asset, for the plain reference.
    virtual bool ValidateAsset(const std::any& /*asset*/) const { return true; }
    virtual bool ValidateAsset(std::string_view path) const { return Addressables::IsRegistered(path); }

    // Releases the reference's own load. With none held, warns and does nothing.
    virtual void ReleaseAsset() {
        if (!_operation.IsValid()) {
            Log::Warning("The asset reference '{}' holds no load to release.", _guid);
            return;
        }
        Addressables::Release(_operation);
        _operation = {};
    }

protected:
    // The failed operation a second load gets, after the error is logged.
    template <class TResult>
    AsyncOperationHandle<TResult> LoadedAlready() const {
        std::string error =
            "The asset reference '" + _guid + "' is loaded already; release it before loading it again.";
        Log::Error("{}", error);
        return Addressables::CreateCompletedOperation<TResult>(TResult{}, std::move(error));
    }

private:
    std::string _guid;
    AsyncOperationHandle<> _operation;
};

}  // namespace engine
