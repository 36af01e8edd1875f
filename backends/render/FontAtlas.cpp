// Glyph baking and shelf packing.
#include "backends/render/FontAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/Log.h"

namespace engine::render {
namespace {
// Bakes a font's characters into one 8-bit distance-field texture on demand and packs them in rows
// called shelves. Get looks in its caches and calls Bake only on a miss; Bake asks Reserve for a
// place, copies the field in and raises the version that tells the GL layer to upload again. The
// width stays fixed while Reserve doubles the height up to this limit, which rewrites the v
// coordinates of the glyphs already cached.
constexpr int kMaxHeight = 4096;
constexpr int kGap = 1;  // between glyphs, so filtering never reads a neighbour
}  // namespace

FontAtlas::FontAtlas(std::vector<uint8_t> fontData, float bakeSize, int padding)
    : _data(std::move(fontData)), _bakeSize(bakeSize), _scale(0), _padding(padding) {
    // stb_truetype keeps a pointer into these bytes instead of copying them, so _data must stay
    // unchanged as long as _info is used.
    const int offset = _data.empty() ? -1 : stbtt_GetFontOffsetForIndex(_data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&_info, _data.data(), offset))
        throw std::runtime_error("the font data is not a TrueType font");
    _scale = stbtt_ScaleForPixelHeight(&_info, bakeSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&_info, &ascent, &descent, &gap);
    _ascent = static_cast<float>(ascent) * _scale;
    _descent = static_cast<float>(descent) * _scale;
    _lineGap = static_cast<float>(gap) * _scale;
    _pixels.assign(static_cast<size_t>(_width) * static_cast<size_t>(_height), 0);
}

std::unique_ptr<FontAtlas> FontAtlas::Load(const std::filesystem::path& path, float bakeSize) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read the font file " + path.string());
    // In one piece: the font is most of a megabyte, and byte by byte it was a visible part of a start.
    std::ostringstream whole;
    whole << file.rdbuf();
    const std::string text = whole.str();
    std::vector<uint8_t> bytes(text.begin(), text.end());
    try {
        return std::make_unique<FontAtlas>(std::move(bytes), bakeSize);
    } catch (const std::runtime_error&) {
        throw std::runtime_error("the font file " + path.string() + " is not a TrueType font");
    }
}

// The reference stays valid as more glyphs are baked, but its v0 and v1 change when the atlas
// grows; a copy taken earlier would keep the old values.
const FontAtlas::Glyph& FontAtlas::Get(uint32_t codepoint) {
    if (codepoint < 128) {
        if (!_asciiBaked[codepoint]) {
            _ascii[codepoint] = Bake(codepoint);
            _asciiBaked[codepoint] = true;
        }
        return _ascii[codepoint];
    }
    if (auto it = _glyphs.find(codepoint); it != _glyphs.end()) return it->second;
    return _glyphs.emplace(codepoint, Bake(codepoint)).first->second;
}

float FontAtlas::Kerning(const Glyph& left, const Glyph& right) {
    if (left.index == 0 || right.index == 0) return 0;
    auto lookUp = [&] {
        return static_cast<float>(stbtt_GetGlyphKernAdvance(&_info, left.index, right.index)) * _scale;
    };
    if (left.codepoint < 128 && right.codepoint < 128) {
        // NaN marks a pair not looked up yet, because 0 is a valid kerning result.
        if (_asciiKerning.empty()) _asciiKerning.assign(size_t{128} * 128, std::numeric_limits<float>::quiet_NaN());
        float& k = _asciiKerning[left.codepoint * 128 + right.codepoint];
        if (std::isnan(k)) k = lookUp();
        return k;
    }
    // The left index fills the high 32 bits, so (3, 5) and (5, 3) get different keys.
    const uint64_t key = static_cast<uint64_t>(left.index) << 32 | static_cast<uint32_t>(right.index);
    if (auto it = _kerning.find(key); it != _kerning.end()) return it->second;
    return _kerning.emplace(key, lookUp()).first->second;
}

bool FontAtlas::Reserve(int w, int h, int& x, int& y) {
    if (w + kGap > _width) return false;
    // With a width of 512 and _shelfX at 480, a glyph 40 wide needs 521, so it opens a new shelf
    // below the tallest glyph of this one.
    if (_shelfX + w + kGap > _width) {
        _shelfY += _shelfHeight + kGap;
        _shelfX = 0;
        _shelfHeight = 0;
    }
    while (_shelfY + h + kGap > _height) {
        if (_height * 2 > kMaxHeight) return false;
        // Growing downwards keeps every glyph's pixel position; only the v coordinates change.
        const int old = _height;
        _height *= 2;
        // The row length is unchanged, so resizing only appends empty rows and existing pixels
        // keep their offsets.
        _pixels.resize(static_cast<size_t>(_width) * static_cast<size_t>(_height), 0);
        // Growing from 256 to 512 gives 0.5, so a v of 0.5 becomes 0.25 and still means row 128.
        const float ratio = static_cast<float>(old) / static_cast<float>(_height);
        auto rescale = [ratio](Glyph& g) {
            g.v0 *= ratio;
            g.v1 *= ratio;
        };
        for (int c = 0; c < 128; ++c)
            if (_asciiBaked[c]) rescale(_ascii[c]);
        for (auto& [code, glyph] : _glyphs) rescale(glyph);
    }
    x = _shelfX;
    y = _shelfY;
    _shelfX += w + kGap;
    _shelfHeight = std::max(_shelfHeight, h);
    return true;
}

FontAtlas::Glyph FontAtlas::Bake(uint32_t codepoint) {
    Glyph g;
    g.codepoint = codepoint;
    g.index = stbtt_FindGlyphIndex(&_info, static_cast<int>(codepoint));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&_info, g.index, &advance, &bearing);
    g.advance = static_cast<float>(advance) * _scale;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    // The outline is stored as 128 and the value falls to 0 at _padding pixels outside it; a
    // padding of 6 gives about 21.3 per pixel.
    const float distanceScale = 128.0f / static_cast<float>(_padding);
    unsigned char* field =
        stbtt_GetGlyphSDF(&_info, _scale, g.index, _padding, 128, distanceScale, &w, &h, &xoff, &yoff);
    if (!field) return g;  // nothing to draw: a space
    int x = 0, y = 0;
    // Reserve may resize _pixels and change _height, so the copy and the v coordinates below must
    // come after it.
    if (!Reserve(w, h, x, y)) {
        stbtt_FreeSDF(field, nullptr);
        Log::Warning("The glyph atlas is full; character U+{:04X} is not drawn.", codepoint);
        // The advance is already set, so text keeps its spacing; Get caches this invisible glyph,
        // so the warning comes once per character.
        return g;
    }
    // Rows go in bottom-up, as GL reads textures, so v grows upwards like the glyph's y.
    for (int row = 0; row < h; ++row)
        std::memcpy(&_pixels[static_cast<size_t>(y + row) * static_cast<size_t>(_width) + static_cast<size_t>(x)],
                    &field[static_cast<size_t>(h - 1 - row) * static_cast<size_t>(w)], static_cast<size_t>(w));
    stbtt_FreeSDF(field, nullptr);
    g.visible = true;
    g.x0 = static_cast<float>(xoff);
    g.x1 = static_cast<float>(xoff + w);
    // stb_truetype measures y downwards from the baseline: yoff -40 with h 52 gives y1 = 40 and y0
    // = -12.
    g.y1 = static_cast<float>(-yoff);
    g.y0 = static_cast<float>(-yoff - h);
    g.u0 = static_cast<float>(x) / static_cast<float>(_width);
    g.u1 = static_cast<float>(x + w) / static_cast<float>(_width);
    g.v0 = static_cast<float>(y) / static_cast<float>(_height);
    g.v1 = static_cast<float>(y + h) / static_cast<float>(_height);
    ++_version;
    return g;
}

}  // namespace engine::render
