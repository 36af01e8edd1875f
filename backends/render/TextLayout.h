// Places a label's glyphs in its rectangle: UTF-8 decoding, kerning, the extra character
// spacing, line breaks at newlines and, where a line would overflow the width, at spaces; then the
// nine alignments. Works in the rectangle's own units (canvas units); reuses its buffers.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "backends/render/FontAtlas.h"
#include "engine/core/Application.h"
#include "engine/ui/Text.h"

namespace engine::render {

struct GlyphQuad {
    glm::vec2 min{0}, max{0};  // in the rectangle's local units, y up
    glm::vec2 uvMin{0}, uvMax{0};
};

struct TextStyle {
    float fontSize = 36;
    float characterSpacing = 0;  // hundredths of the font size after each character
    ui::TextAlignment alignment = ui::TextAlignment::Center;
};

class TextLayout {
public:
    // Appends the glyph quads of text laid into rect; returns the number of lines.
    int Layout(FontAtlas& font, std::string_view text, const TextStyle& style, const Rect& rect,
               std::vector<GlyphQuad>& out);
    // The advance width of one line (no breaking), spacing between characters included.
    float LineWidth(FontAtlas& font, std::string_view line, const TextStyle& style);

    // The next code point of UTF-8 text at offset, which moves past it; a malformed byte reads as
    // U+FFFD and moves one byte.
    static uint32_t NextCodepoint(std::string_view text, size_t& offset);

private:
    struct Line {
        size_t begin = 0, end = 0;  // byte range
        float width = 0;
    };
    void BreakLines(FontAtlas& font, std::string_view text, const TextStyle& style, float maxWidth);

    std::vector<Line> _lines;
};

}  // namespace engine::render
