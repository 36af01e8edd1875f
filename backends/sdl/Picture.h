// A screenshot read back for checking what it shows where: the colour around a screen point,
// whether a colour is of a kind (red, gray, ...), how much of a rectangle is near a colour, and
// whether the picture is blank. Points are in screen pixels from the bottom-left, as the engine's
// cameras and canvases give them; the file's rows run top-down.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine::ui {
class RectTransform;
}

namespace engine::sdl {

class PictureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a lit surface may look like: its hue survives any light, its exact value does not.
// Ink: within a rectangle, some but not most pixels are near a colour (text on a background).
enum class Look { Exact, Red, Green, Blue, Yellow, Gray, Ink };

// Whether colour c (channels 0 to 1) looks like `look`; Exact compares with `expected` within
// 0.04 a channel. Ink is a property of a region (Picture::ShareNear) and never matches here.
bool LooksLike(Look look, glm::vec3 c, glm::vec3 expected = glm::vec3(0));

class Picture {
public:
    // Reads a PNG; throws PictureError naming the file when it cannot.
    static Picture Load(const std::filesystem::path& file);

    int width() const { return _width; }
    int height() const { return _height; }

    // The mean colour of the 3 × 3 pixels around a screen point (clamped to the picture), which
    // evens out edges and anti-aliasing.
    glm::vec3 Sample(glm::vec2 screen) const;
    // The exact colour of one pixel, x from the left and y from the bottom.
    glm::vec3 Pixel(int x, int y) const;
    // Distinct colours among a regular sample of the pixels, counted up to `limit`.
    int DistinctColours(int limit = 1000) const;
    // A drawn scene has many colours; a cleared or black screen has a handful.
    bool LooksBlank() const { return DistinctColours(50) < 50; }
    // The share of the pixels of the screen rectangle between corners a and b that lie within
    // `tolerance` of colour on every channel.
    float ShareNear(glm::vec2 a, glm::vec2 b, glm::vec3 colour, float tolerance = 0.15f) const;
    // The share of the rectangle's pixels for which LooksLike(look, pixel) holds.
    float ShareLooking(glm::vec2 a, glm::vec2 b, Look look) const;

private:
    int _width = 0, _height = 0;
    std::vector<unsigned char> _rgba;  // top row first
};

// The screen point at fractions `at` (0 to 1 along each side) of a UI rectangle, through its
// canvas; a rectangle on no canvas is taken in screen pixels.
glm::vec2 ScreenPointOnRect(const ui::RectTransform& rect, glm::vec2 at);

}  // namespace engine::sdl
