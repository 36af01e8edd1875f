// An asset reference restricted to materials.
#pragma once

#include <string>

#include "engine/addressables/AssetReferenceT.h"
#include "engine/render/Material.h"

namespace orvo {

class AssetReferenceMaterial : public engine::AssetReferenceT<engine::Material> {
public:
    explicit AssetReferenceMaterial(std::string guid) : engine::AssetReferenceT<engine::Material>(std::move(guid)) {}
};

}  // namespace orvo
