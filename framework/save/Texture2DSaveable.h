// A picture kept in a direct-writable file as JPEG.
#pragma once

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "framework/save/IDirectWritable.h"

namespace orvo {

class Texture2DSaveable : public IDirectWritable {
public:
    Texture2DSaveable() = default;
    explicit Texture2DSaveable(std::shared_ptr<engine::Texture2D> picture) : texture(std::move(picture)) {}

    std::shared_ptr<engine::Texture2D> GetTexture2D() const { return texture; }
    // The whole picture, pivoted on its centre (whole pixels).
    engine::Sprite GetSprite() const;

    // JPEG of the picture; no bytes when there is no picture.
    std::vector<uint8_t> GetByteArray() override;
    // A new picture from image bytes; bytes that do not decode leave a 1×1 picture and a warning.
    void SetWritable(std::span<const uint8_t> bytes) override;

    std::shared_ptr<engine::Texture2D> texture;
};

}  // namespace orvo
