// A font's glyphs as signed distance fields in one 8-bit texture, baked with stb_truetype the first
// time each character is asked for, so text stays sharp at any size from one bake. Metrics are in
// pixels of the bake size; scale them by fontSize / bakeSize().
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include <stb_truetype.h>

namespace engine::render {

class FontAtlas {
public:
    struct Glyph {
        uint32_t codepoint = 0;
        int index = 0;      // the font's glyph index (0: the font lacks the character)
        float advance = 0;  // pen advance
        // The quad around the pen on the baseline, y up: left, bottom, right, top.
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // v0 at the bottom edge
        bool visible = false;                  // false for spaces and glyphs the atlas has no room for
    };

    // Throws std::runtime_error when the bytes are not a TrueType font.
    explicit FontAtlas(std::vector<uint8_t> fontData, float bakeSize = 48, int padding = 6);
    // Throws std::runtime_error naming the file when it cannot be read.
    static std::unique_ptr<FontAtlas> Load(const std::filesystem::path& path, float bakeSize = 48);

    // Bakes the character on first use (a character the font lacks shows its "missing" glyph).
    const Glyph& Get(uint32_t codepoint);
    // Extra advance between two glyphs (negative pulls them together). Looked up in the font once
    // per pair and remembered: the font's own tables are slow to search.
    float Kerning(const Glyph& left, const Glyph& right);

    float bakeSize() const { return _bakeSize; }
    float ascent() const { return _ascent; }
    float descent() const { return _descent; }  // negative: below the baseline
    float lineGap() const { return _lineGap; }
    float lineHeight() const { return _ascent - _descent + _lineGap; }
    // The distance in bake pixels that spans the field from 0 to 1 in the texture.
    float fieldRange() const { return static_cast<float>(2 * _padding); }

    const uint8_t* pixels() const { return _pixels.data(); }
    int width() const { return _width; }
    int height() const { return _height; }
    // Changes whenever pixels change, so the GL layer knows to upload them again.
    uint64_t version() const { return _version; }

private:
    Glyph Bake(uint32_t codepoint);
    bool Reserve(int w, int h, int& x, int& y);

    std::vector<uint8_t> _data;
    stbtt_fontinfo _info{};
    float _bakeSize, _scale;
    int _padding;
    float _ascent = 0, _descent = 0, _lineGap = 0;
    std::unordered_map<uint32_t, Glyph> _glyphs;
    std::vector<float> _asciiKerning;              // 128 × 128, NaN until looked up
    std::unordered_map<uint64_t, float> _kerning;  // every other pair, by glyph indices
    Glyph _ascii[128];
    bool _asciiBaked[128] = {};
    std::vector<uint8_t> _pixels;
    int _width = 512, _height = 256;
    int _shelfX = 0, _shelfY = 0, _shelfHeight = 0;
    uint64_t _version = 1;
};

}  // namespace engine::render
