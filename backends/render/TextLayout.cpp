// Line breaking, measuring and aligning text.
#include "backends/render/TextLayout.h"

namespace engine::render {

// Turns a label's bytes into placed glyph quads. Layout has BreakLines fill _lines with byte
// ranges and widths, places the block and its lines by the alignment, then walks the lines again
// to place their glyphs. BreakLines measures with LineWidth, whose steps Layout's pen repeats, so
// the two must change together or aligned text will miss its edge. Both read characters through
// NextCodepoint, which moves the offset by at least one byte, so their loops end.
uint32_t TextLayout::NextCodepoint(std::string_view text, size_t& offset) {
    constexpr uint32_t replacement = 0xFFFD;
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    // The offset must be below text.size(); the loops that call this test it first.
    const uint8_t lead = byte(offset);
    int length = 0;
    uint32_t code = 0;
    if (lead < 0x80) {
        ++offset;
        return lead;
    }
    if ((lead & 0xE0) == 0xC0)
        length = 2, code = lead & 0x1Fu;
    else if ((lead & 0xF0) == 0xE0)
        length = 3, code = lead & 0x0Fu;
    else if ((lead & 0xF8) == 0xF0)
        length = 4, code = lead & 0x07u;
    else {
        ++offset;
        return replacement;
    }
    if (offset + static_cast<size_t>(length) > text.size()) {
        ++offset;
        return replacement;
    }
    for (int i = 1; i < length; ++i) {
        const uint8_t next = byte(offset + static_cast<size_t>(i));
        // Only the first byte is skipped, so the byte that broke the sequence is read again as a
        // start: C3 41 gives U+FFFD and then A.
        if ((next & 0xC0) != 0x80) {
            ++offset;
            return replacement;
        }
        // Each further byte adds six bits: E2 82 AC goes from 2 to 130 to 8364, which is U+20AC.
        code = (code << 6) | (next & 0x3Fu);
    }
    // The smallest code that needs each length; a lower one, such as 0 written as C0 80, is
    // refused. At this point the whole sequence is skipped and gives one replacement.
    static constexpr uint32_t smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    offset += static_cast<size_t>(length);
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return replacement;
    return code;
}

float TextLayout::LineWidth(FontAtlas& font, std::string_view line, const TextStyle& style) {
    const float scale = style.fontSize / font.bakeSize();
    // Added per gap between characters: a spacing of 10 at size 36 is 3.6 units, and five
    // characters have four gaps.
    const float spacing = style.characterSpacing / 100 * style.fontSize;
    float width = 0;
    const FontAtlas::Glyph* previous = nullptr;
    for (size_t i = 0; i < line.size();) {
        const FontAtlas::Glyph& g = font.Get(NextCodepoint(line, i));
        if (previous) width += font.Kerning(*previous, g) * scale + spacing;
        width += g.advance * scale;
        previous = &g;
    }
    return width;
}

void TextLayout::BreakLines(FontAtlas& font, std::string_view text, const TextStyle& style, float maxWidth) {
    _lines.clear();
    size_t lineStart = 0;
    while (true) {
        const size_t newline = text.find('\n', lineStart);
        const size_t paragraphEnd = newline == std::string_view::npos ? text.size() : newline;
        // Fill lines from the paragraph a word at a time.
        size_t begin = lineStart;
        while (true) {
            size_t end = begin, lastFit = std::string_view::npos;
            float lastFitWidth = 0;
            while (end < paragraphEnd) {
                size_t wordEnd = text.find(' ', end);
                if (wordEnd == std::string_view::npos || wordEnd > paragraphEnd) wordEnd = paragraphEnd;
                const float width = LineWidth(font, text.substr(begin, wordEnd - begin), style);
                // The first word of a line is taken even when it is too wide, so a long word
                // overflows instead of being split, and the loop still moves on. If "aa bb" fits
                // but "aa bb cc" does not, the line is bytes 0 to 5 and the next one begins at 6.
                if (width > maxWidth && lastFit != std::string_view::npos) break;
                lastFit = wordEnd;
                lastFitWidth = width;
                end = wordEnd < paragraphEnd ? wordEnd + 1 : paragraphEnd;
            }
            if (lastFit == std::string_view::npos) {  // an empty line
                _lines.push_back({begin, begin, 0});
                break;
            }
            _lines.push_back({begin, lastFit, lastFitWidth});
            if (lastFit >= paragraphEnd) break;
            begin = lastFit + 1;  // the space the line broke at is not drawn
        }
        if (newline == std::string_view::npos) break;
        lineStart = newline + 1;
    }
}

int TextLayout::Layout(FontAtlas& font, std::string_view text, const TextStyle& style, const Rect& rect,
                       std::vector<GlyphQuad>& out) {
    if (text.empty() || !(style.fontSize > 0)) return 0;
    BreakLines(font, text, style, rect.width);
    const float scale = style.fontSize / font.bakeSize();
    const float spacing = style.characterSpacing / 100 * style.fontSize;
    const float lineHeight = font.lineHeight() * scale;
    const float ascent = font.ascent() * scale, descent = font.descent() * scale;
    // The descent counts as negative below the baseline. With ascent 30, descent -10, line height
    // 44 and two lines, the block is 40 + 44 = 84 high.
    const float block = ascent - descent + lineHeight * static_cast<float>(_lines.size() - 1);

    using A = ui::TextAlignment;
    const A a = style.alignment;
    const bool top = a == A::TopLeft || a == A::Top || a == A::TopRight;
    const bool bottom = a == A::BottomLeft || a == A::Bottom || a == A::BottomRight;
    const bool left = a == A::TopLeft || a == A::Left || a == A::BottomLeft;
    const bool right = a == A::TopRight || a == A::Right || a == A::BottomRight;
    // Here y points up. Centred in a height of 100 from y = 0, a block 84 high has its top at 50 +
    // 42 = 92; with ascent 30 and line height 44 the baselines are 62 and 18.
    const float blockTop = top ? rect.y + rect.height : bottom ? rect.y + block : rect.y + rect.height / 2 + block / 2;

    for (size_t n = 0; n < _lines.size(); ++n) {
        const Line& line = _lines[n];
        const float baseline = blockTop - ascent - lineHeight * static_cast<float>(n);
        float pen = left ? rect.x : right ? rect.x + rect.width - line.width : rect.x + (rect.width - line.width) / 2;
        const FontAtlas::Glyph* previous = nullptr;
        const std::string_view chars = text.substr(line.begin, line.end - line.begin);
        for (size_t i = 0; i < chars.size();) {
            const FontAtlas::Glyph& g = font.Get(NextCodepoint(chars, i));
            if (previous) pen += font.Kerning(*previous, g) * scale + spacing;
            if (g.visible)
                out.push_back({{pen + g.x0 * scale, baseline + g.y0 * scale},
                               {pen + g.x1 * scale, baseline + g.y1 * scale},
                               {g.u0, g.v0},
                               {g.u1, g.v1}});
            pen += g.advance * scale;
            previous = &g;
        }
    }
    return static_cast<int>(_lines.size());
}

}  // namespace engine::render
