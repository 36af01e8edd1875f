// Pixel storage and the stb encoders; the stb library provides the implementations.
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <climits>

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/core/Assert.h"

namespace engine {

// Stores a picture as one block of RGBA bytes and converts it to and from encoded images through
// stb. The pixel accessors and the encoder rely on the block holding width × height × 4 bytes,
// which the constructor and LoadImage establish. The sizes are clamped before the block is
// measured from them, so a 0 × 3 request gives 1 × 3 and 12 bytes.
Texture2D::Texture2D(int width, int height)
    : _width(std::max(1, width)),
      _height(std::max(1, height)),
      _pixels(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4, 0) {}

Color32 Texture2D::GetPixel(int x, int y) const {
    const bool inside = x >= 0 && y >= 0 && x < _width && y < _height;
    HOUSE_ASSERT(inside, "pixel outside the picture");
    if (!inside) return {0, 0, 0, 0};
    // Widened to size_t before multiplying so large pictures do not overflow int. In a picture 4
    // wide, pixel (1, 2) starts at byte (2 × 4 + 1) × 4 = 36.
    const uint8_t* p = &_pixels[(static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Texture2D::SetPixel(int x, int y, Color32 color) {
    const bool inside = x >= 0 && y >= 0 && x < _width && y < _height;
    HOUSE_ASSERT(inside, "pixel outside the picture");
    if (!inside) return;
    uint8_t* p = &_pixels[(static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4];
    std::copy(color.begin(), color.end(), p);
}

std::vector<uint8_t> Texture2D::EncodeToJPG(int quality) const {
    std::vector<uint8_t> out;
    // stb hands over the JPEG in pieces, so each is added at the end. The lambda captures nothing
    // because it must convert to a C function pointer; the vector travels as context.
    auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<uint8_t*>(data);
        static_cast<std::vector<uint8_t>*>(context)->insert(static_cast<std::vector<uint8_t>*>(context)->end(), bytes,
                                                            bytes + size);
    };
    stbi_write_jpg_to_func(append, &out, _width, _height, 4, _pixels.data(), std::clamp(quality, 1, 100));
    return out;
}

bool Texture2D::LoadImage(std::span<const uint8_t> bytes, std::string* error) {
    // stb takes the length as an int, so a larger size must not reach the cast.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
        if (error) *error = bytes.empty() ? "no image bytes" : "image too large";
        return false;
    }
    int width = 0, height = 0, channels = 0;
    stbi_uc* decoded =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!decoded) {
        if (error) *error = stbi_failure_reason() ? stbi_failure_reason() : "unknown image format";
        return false;
    }
    _width = width;
    _height = height;
    _pixels.assign(decoded, decoded + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // The pixels have been copied, and stb's buffer is ours to free.
    stbi_image_free(decoded);
    return true;
}

}  // namespace engine
