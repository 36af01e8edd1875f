// An asset reference restricted to entries of one class.
#pragma once

#include <any>
#include <memory>
#include <string_view>
#include <typeindex>

#include "engine/addressables/AssetReference.h"

namespace engine {

// Fixes the class that the base leaves to each load call, so a load needs no template argument.
// Both validations compare exact types, so an asset or entry of a class derived from TObject is
// refused.
template <class TObject>
class AssetReferenceT : public AssetReference {
public:
    using AssetReference::AssetReference;
    using AssetReference::LoadAssetAsync;

    AsyncOperationHandle<std::shared_ptr<TObject>> LoadAssetAsync() { return LoadAssetAsync<TObject>(); }

    bool ValidateAsset(const std::any& asset) const override {
        // Given a pointer, any_cast returns null on a mismatch instead of throwing. Only the held
        // type counts.
        return std::any_cast<std::shared_ptr<TObject>>(&asset) || std::any_cast<TObject*>(&asset) ||
               std::any_cast<const TObject*>(&asset) || std::any_cast<TObject>(&asset);
    }
    bool ValidateAsset(std::string_view path) const override {
        auto type = Addressables::TypeOf(path);
        return type && *type == std::type_index(typeid(TObject));
    }
};

}  // namespace engine
