// Writing the framebuffer to a PNG file. GL hands rows bottom-up; pictures are stored top-down.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>

namespace engine {

class ScreenshotError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// rgba holds width × height pixels, bottom row first. The file is written opaque (alpha 255):
// what shows on screen. Throws ScreenshotError when the sizes disagree or the file cannot be written.
void WriteScreenshotPng(const std::filesystem::path& file, int width, int height, std::span<const uint8_t> rgba);

}  // namespace engine
