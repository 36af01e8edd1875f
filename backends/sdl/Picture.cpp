// Reading screenshots back and the colour tests on them.
#include "backends/sdl/Picture.h"

#include <stb_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <set>

#include <glm/common.hpp>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::sdl {

// Loads an image into RGBA bytes and answers questions about its colours, by pixel, by
// neighbourhood or by share of a rectangle. Every colour lookup except DistinctColours goes
// through Pixel, which turns bottom-left screen coordinates into the stored top-down rows and
// clamps them to the picture. The region tests share one counting loop and differ only in the test
// they pass to it, one of them being the colour classifier here. ScreenPointOnRect supplies points
// in the same screen coordinates for UI elements.
bool LooksLike(Look look, glm::vec3 c, glm::vec3 expected) {
    const float r = c.r, g = c.g, b = c.b;
    switch (look) {
        case Look::Exact:
            return std::abs(r - expected.r) < 0.04f && std::abs(g - expected.g) < 0.04f &&
                   std::abs(b - expected.b) < 0.04f;
        case Look::Red:
            // The floor rejects dark pixels, and the ratios test the hue: (0.8, 0.3, 0.3) passes
            // because 0.8 exceeds 0.6, while (0.8, 0.5, 0.3) fails against green.
            return r > 0.35f && r > 2 * g && r > 2 * b;
        case Look::Green:
            return g > 0.3f && g > 1.3f * r && g > 1.3f * b;
        case Look::Blue:
            return b > 0.35f && b > 1.6f * r && b > 1.3f * g;
        case Look::Yellow:
            return r > 0.45f && g > 0.35f && b < 0.5f * g;
        case Look::Gray:
            return r > 0.2f && std::abs(r - g) < 0.05f && std::abs(g - b) < 0.05f && std::abs(r - b) < 0.05f;
        // Dividing by the channel sum removes brightness and keeps the proportions: (0.2, 0.1,
        // 0.1) and (0.8, 0.4, 0.4) both become (0.5, 0.25, 0.25). Very dark pixels are refused
        // because tiny differences would swing their proportions, and a black expectation because
        // its sum cannot be a divisor.
        case Look::Tint: {
            const float sum = r + g + b, expectedSum = expected.r + expected.g + expected.b;
            if (sum < 0.15f || expectedSum <= 0) return false;
            const glm::vec3 d = glm::abs(c / sum - expected / expectedSum);
            return d.r < 0.03f && d.g < 0.03f && d.b < 0.03f;
        }
        case Look::Ink:
            break;
    }
    return false;
}

Picture Picture::Load(const std::filesystem::path& file) {
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb_image deliver four channels whatever the file holds, which the pixel
    // arithmetic relies on.
    unsigned char* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    if (!pixels) throw PictureError("cannot read the picture " + file.string());
    Picture picture;
    picture._width = w;
    picture._height = h;
    picture._rgba.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(pixels);
    return picture;
}

glm::vec3 Picture::Pixel(int x, int y) const {
    x = std::clamp(x, 0, _width - 1);
    // With a height of 100, y = 0 reads stored row 99 and y = 99 reads row 0. The picture must
    // hold at least one pixel for the clamps to have a valid range.
    const int row = _height - 1 - std::clamp(y, 0, _height - 1);
    const unsigned char* p =
        _rgba.data() + (static_cast<size_t>(row) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4;
    return glm::vec3(p[0], p[1], p[2]) / 255.0f;
}

// Clamping repeats border pixels instead of shrinking the sample: at (0, 0) the corner pixel
// counts four times out of nine.
glm::vec3 Picture::Sample(glm::vec2 screen) const {
    const int cx = static_cast<int>(std::floor(screen.x)), cy = static_cast<int>(std::floor(screen.y));
    glm::vec3 sum(0);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) sum += Pixel(cx + dx, cy + dy);
    return sum / 9.0f;
}

// Looks at every seventh pixel, ignores alpha and stops once limit is reached, so the result never
// exceeds a positive limit. Reaching 50 takes at least 344 pixels.
int Picture::DistinctColours(int limit) const {
    std::set<uint32_t> colours;
    const size_t count = static_cast<size_t>(_width) * static_cast<size_t>(_height);
    for (size_t i = 0; i < count && static_cast<int>(colours.size()) < limit; i += 7) {
        const unsigned char* p = _rgba.data() + i * 4;
        colours.insert(static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2]);
    }
    return static_cast<int>(colours.size());
}

namespace {

// The corners may come in either order and both ends count, so (10, 10) to (12, 11) covers 3 × 2 =
// 6 pixels. A rectangle wholly outside the picture collapses onto its nearest edge pixels.
template <class Test>
float Share(const Picture& picture, glm::vec2 a, glm::vec2 b, Test test) {
    const int w = picture.width(), h = picture.height();
    if (w <= 0 || h <= 0) return 0;
    const int x0 = std::clamp(static_cast<int>(std::min(a.x, b.x)), 0, w - 1);
    const int x1 = std::clamp(static_cast<int>(std::max(a.x, b.x)), 0, w - 1);
    const int y0 = std::clamp(static_cast<int>(std::min(a.y, b.y)), 0, h - 1);
    const int y1 = std::clamp(static_cast<int>(std::max(a.y, b.y)), 0, h - 1);
    int hits = 0, all = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            if (test(picture.Pixel(x, y))) ++hits;
            ++all;
        }
    return all ? static_cast<float>(hits) / static_cast<float>(all) : 0;
}

}  // namespace

// The comparison is strict, so a tolerance of 0 matches nothing, not even the exact colour.
float Picture::ShareNear(glm::vec2 a, glm::vec2 b, glm::vec3 colour, float tolerance) const {
    return Share(*this, a, b, [&](glm::vec3 c) {
        const glm::vec3 d = glm::abs(c - colour);
        return d.r < tolerance && d.g < tolerance && d.b < tolerance;
    });
}

float Picture::ShareLooking(glm::vec2 a, glm::vec2 b, Look look, glm::vec3 expected) const {
    return Share(*this, a, b, [&](glm::vec3 c) { return LooksLike(look, c, expected); });
}

glm::vec2 ScreenPointOnRect(const ui::RectTransform& rect, glm::vec2 at) {
    std::array<glm::vec3, 4> corners;  // bottom-left, top-left, top-right, bottom-right
    rect.GetWorldCorners(corners);
    // Walks along the rectangle's own bottom and left edges, so a rotated or scaled rectangle
    // works too; (0.5, 0.5) is its centre.
    const glm::vec3 world = corners[0] + (corners[3] - corners[0]) * at.x + (corners[1] - corners[0]) * at.y;
    const ui::Canvas* canvas = ui::Canvas::Enclosing(rect);
    return glm::vec2(canvas ? canvas->WorldToScreenPoint(world) : world);
}

}  // namespace engine::sdl
