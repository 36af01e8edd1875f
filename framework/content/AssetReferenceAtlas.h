// An asset reference restricted to sprite atlases.
#pragma once

#include <string>

#include "engine/addressables/AssetReferenceT.h"
#include "engine/render/SpriteAtlas.h"

namespace orvo {

class AssetReferenceAtlas : public engine::AssetReferenceT<engine::SpriteAtlas> {
public:
    explicit AssetReferenceAtlas(std::string guid) : engine::AssetReferenceT<engine::SpriteAtlas>(std::move(guid)) {}
};

}  // namespace orvo
