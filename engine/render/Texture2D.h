// A picture in memory: RGBA, 8 bits a channel, rows from the top. Encodes to JPEG and loads PNG or
// JPEG bytes (stb), which is what saved pictures need; drawing uploads it elsewhere.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

using Color32 = std::array<uint8_t, 4>;  // r, g, b, a

class Texture2D {
public:
    // A width × height picture of transparent black; sizes below 1 become 1.
    Texture2D(int width, int height);

    int width() const { return _width; }
    int height() const { return _height; }
    const std::vector<uint8_t>& pixels() const { return _pixels; }

    // A pixel outside the picture asserts; where asserts are off it reads as transparent black and
    // is not written.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);

    // JPEG of the picture (alpha is dropped); quality 1 to 100.
    std::vector<uint8_t> EncodeToJPG(int quality = 75) const;

    // Replaces the picture by decoded image bytes (PNG, JPEG, ...), taking the image's size. On
    // bytes that do not decode the picture stays as it was, the reason goes to error, and the
    // result is false.
    bool LoadImage(std::span<const uint8_t> bytes, std::string* error = nullptr);

private:
    int _width;
    int _height;
    std::vector<uint8_t> _pixels;
};

}  // namespace engine
