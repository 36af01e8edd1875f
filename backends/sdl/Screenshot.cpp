// PNG writing with stb_image_write.
#include "backends/sdl/Screenshot.h"

#include <stb_image_write.h>

#include <string>
#include <vector>

namespace engine {

// Checks that the buffer matches the stated size, copies it into a second buffer with the rows
// reversed and the alpha filled in, and then writes that as a PNG. The caller's pixels are left
// unchanged.
void WriteScreenshotPng(const std::filesystem::path& file, int width, int height, std::span<const uint8_t> rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        throw ScreenshotError("a screenshot of " + std::to_string(width) + "x" + std::to_string(height) +
                              " needs that many RGBA pixels");
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> flipped(rgba.size());
    for (int y = 0; y < height; ++y) {
        // For a height of 3, output rows 0, 1 and 2 come from input rows 2, 1 and 0.
        const uint8_t* from = rgba.data() + static_cast<size_t>(height - 1 - y) * row;
        uint8_t* to = flipped.data() + static_cast<size_t>(y) * row;
        for (size_t i = 0; i < row; i += 4) {
            to[i] = from[i];
            to[i + 1] = from[i + 1];
            to[i + 2] = from[i + 2];
            to[i + 3] = 255;
        }
    }
    if (file.has_parent_path()) {
        // A failure to create the folder is not reported here; the write below then fails and
        // throws with the file's name.
        std::error_code ignored;
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    if (!stbi_write_png(file.string().c_str(), width, height, 4, flipped.data(), static_cast<int>(row)))
        throw ScreenshotError("cannot write the screenshot " + file.string());
}

}  // namespace engine
