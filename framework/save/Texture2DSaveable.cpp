// Picture encoding for direct-writable files.
#include "framework/save/Texture2DSaveable.h"

#include <string>

#include "engine/core/Log.h"

namespace orvo {

engine::Sprite Texture2DSaveable::GetSprite() const {
    if (!texture) return {};
    const int width = texture->width();
    const int height = texture->height();
    // Integer division rounds down, so a 101×50 picture is pivoted at (50, 25), not (50.5, 25).
    const int pivotX = width / 2, pivotY = height / 2;  // whole pixels
    return engine::Sprite::Create(texture, {0, 0, static_cast<float>(width), static_cast<float>(height)},
                                  {static_cast<float>(pivotX), static_cast<float>(pivotY)});
}

std::vector<uint8_t> Texture2DSaveable::GetByteArray() {
    if (!texture) return {};
    return texture->EncodeToJPG();
}

void Texture2DSaveable::SetWritable(std::span<const uint8_t> bytes) {
    // Decodes into a new texture instead of the current one, so whoever obtained the earlier
    // picture from GetTexture2D keeps it unchanged.
    texture = std::make_shared<engine::Texture2D>(1, 1);
    std::string error;
    if (!texture->LoadImage(bytes, &error)) engine::Log::Warning("The saved picture couldn't be decoded: {}", error);
}

}  // namespace orvo
