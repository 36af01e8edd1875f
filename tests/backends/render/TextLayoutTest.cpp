// Text layout with the shipped font: UTF-8 decoding, kerning, spacing, breaking and alignment.
#include <gtest/gtest.h>

#include <algorithm>

#include "backends/render/FrameBuilder.h"
#include "backends/render/TextLayout.h"

using namespace engine;
using namespace engine::render;

namespace {

// The atlas is loaded on the first call and shared by the tests that ask for it, since a
// function-local static is set up once. Glyphs baked by one test therefore stay baked for the
// next, so a test about baking needs a character that the others leave alone.
FontAtlas& Font() {
    static std::unique_ptr<FontAtlas> font = FontAtlas::Load(FindFont(HOUSE_TEST_CONTENT_DIR));
    return *font;
}

// The box starts inside out, so the first quad measured replaces all four sides. An empty list
// leaves left at 1e9 and right at -1e9, which is why the alignment test asserts its quad count
// before it measures.
struct Extent {
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
};
Extent Measure(const std::vector<GlyphQuad>& quads) {
    Extent e;
    for (const GlyphQuad& q : quads) {
        e.left = std::min(e.left, q.min.x);
        e.right = std::max(e.right, q.max.x);
        e.bottom = std::min(e.bottom, q.min.y);
        e.top = std::max(e.top, q.max.y);
    }
    return e;
}

TEST(TextLayout, DecodesUtf8AndReplacesMalformedBytes) {
    struct Case {
        std::string text;
        std::vector<uint32_t> codes;
    };
    // The last text is written as two literals because a hex escape takes in every hex digit after
    // it, and the letter a is one. A broken sequence gives one replacement for the whole of it:
    // the two bytes C0 AF become a single 0xFFFD.
    const Case cases[] = {
        {"Az", {'A', 'z'}},
        {"\xC3\xA9", {0xE9}},             // é
        {"\xE2\x82\xAC", {0x20AC}},       // €
        {"\xF0\x9F\x98\x80", {0x1F600}},  // an emoji, four bytes
        {"\xC3", {0xFFFD}},               // cut short
        {"\xC0\xAF", {0xFFFD}},           // an overlong slash
        {"\xED\xA0\x80", {0xFFFD}},       // a surrogate half
        {"\xFF"
         "a",
         {0xFFFD, 'a'}},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> codes;
        // NextCodepoint takes the index by reference and moves it past the bytes it read, so the
        // loop has no step of its own. For C3 A9 it joins the low bits, 3 × 64 + 0x29 = 0xE9, and
        // moves on by two.
        for (size_t i = 0; i < c.text.size();) codes.push_back(TextLayout::NextCodepoint(c.text, i));
        EXPECT_EQ(codes, c.codes) << testing::PrintToString(c.text);
    }
}

TEST(TextLayout, KerningPullsPairsTogetherAndSpacingPushesCharactersApart) {
    TextLayout layout;
    TextStyle style{.fontSize = 48};
    const float pair = layout.LineWidth(Font(), "AV", style);
    // A line of one letter has no pair to kern, so this sum is the width without kerning.
    const float apart = layout.LineWidth(Font(), "A", style) + layout.LineWidth(Font(), "V", style);
    EXPECT_LT(pair, apart);  // DejaVu kerns A and V

    const float plain = layout.LineWidth(Font(), "HHHH", style);
    style.characterSpacing = 10;  // a tenth of the font size after each character but the last
    // Four characters have three gaps, so the line grows by 3 × 4.8 = 14.4.
    EXPECT_NEAR(layout.LineWidth(Font(), "HHHH", style), plain + 3 * 4.8f, 1e-3f);
}

TEST(TextLayout, AlignsInTheNineWays) {
    using A = ui::TextAlignment;
    // The rectangle is centred on the origin, x from -200 to 200 and y from -100 to 100, so the
    // centred cases below compare with 0.
    const Rect rect{-200, -100, 400, 200};
    struct Case {
        A alignment;
        int horizontal;  // -1 left, 0 centre, 1 right
        int vertical;    // -1 bottom, 0 middle, 1 top
    };
    const Case cases[] = {{A::TopLeft, -1, 1},     {A::Top, 0, 1},     {A::TopRight, 1, 1},
                          {A::Left, -1, 0},        {A::Center, 0, 0},  {A::Right, 1, 0},
                          {A::BottomLeft, -1, -1}, {A::Bottom, 0, -1}, {A::BottomRight, 1, -1}};
    TextLayout layout;
    for (const Case& c : cases) {
        std::vector<GlyphQuad> quads;
        layout.Layout(Font(), "Hello", {.fontSize = 40, .alignment = c.alignment}, rect, quads);
        ASSERT_EQ(quads.size(), 5u);
        const Extent e = Measure(quads);
        const float tolerance = 12;  // the distance fields' padding around each glyph
        if (c.horizontal < 0) {
            EXPECT_NEAR(e.left, rect.x, tolerance);
        }
        if (c.horizontal > 0) {
            EXPECT_NEAR(e.right, rect.x + rect.width, tolerance);
        }
        // Padding on the left and right cancels in the mean, so the tolerance can be much tighter
        // than at the edges.
        if (c.horizontal == 0) {
            EXPECT_NEAR((e.left + e.right) / 2, 0, 2);
        }
        if (c.vertical > 0) {
            EXPECT_NEAR(e.top, rect.y + rect.height, tolerance);
        }
        // A one-sided check: "Hello" has no letter that reaches below the baseline, so its glyphs
        // may sit well above the edge. They just may not hang lower than -100 - 12 = -112.
        if (c.vertical < 0) {
            EXPECT_GE(e.bottom, rect.y - tolerance);
        }
        if (c.vertical == 0) {
            EXPECT_NEAR((e.top + e.bottom) / 2, 0, 8);
        }
        EXPECT_LE(e.right - e.left, rect.width);
    }
}

TEST(TextLayout, BreaksAtNewlinesAndAtSpacesWhenALineOverflows) {
    TextLayout layout;
    std::vector<GlyphQuad> quads;
    const TextStyle style{.fontSize = 30, .alignment = ui::TextAlignment::TopLeft};
    // Layout returns the number of lines; here the width is ample, so the newline alone makes the
    // second one.
    EXPECT_EQ(layout.Layout(Font(), "one\ntwo", style, {0, 0, 1000, 100}, quads), 2);
    EXPECT_EQ(layout.Layout(Font(), "one two three", style, {0, 0, 1000, 100}, quads), 1);
    // One unit of slack keeps rounding from pushing "two" off the first line, while "three" still
    // cannot fit.
    const float narrow = layout.LineWidth(Font(), "one two", style) + 1;
    // The quads of the two calls above are dropped so that the count below covers the next call
    // alone: 3 + 3 + 5 letters make 11.
    quads.clear();
    EXPECT_EQ(layout.Layout(Font(), "one two three", style, {0, 0, narrow, 100}, quads), 2);
    EXPECT_EQ(quads.size(), 11u);  // the space at the break is not drawn; the other one draws nothing
    // A word wider than the rectangle stays whole on its own line.
    EXPECT_EQ(layout.Layout(Font(), "extraordinarily long", style, {0, 0, 20, 100}, quads), 2);
    // Empty text has no lines at all, not one empty line.
    EXPECT_EQ(layout.Layout(Font(), "", style, {0, 0, 100, 100}, quads), 0);
}

TEST(FontAtlas, BakesCharactersOnFirstUseOnly) {
    FontAtlas& font = Font();
    const uint64_t before = font.version();
    // The version has to be read before this call, because baking the glyph is what raises it.
    const FontAtlas::Glyph& g = font.Get(0x263A);  // ☺, asked for nowhere else
    EXPECT_TRUE(g.visible);
    EXPECT_GT(font.version(), before);
    const uint64_t after = font.version();
    // The same address shows that the second call finds the stored glyph, and the unchanged
    // version that nothing was baked again.
    EXPECT_EQ(&font.Get(0x263A), &g);
    EXPECT_EQ(font.version(), after);
    // A space has nothing to draw but still moves the pen, so visible and advance have to be
    // judged separately.
    const FontAtlas::Glyph& space = font.Get(' ');
    EXPECT_FALSE(space.visible);
    EXPECT_GT(space.advance, 0);
}

TEST(FontAtlas, RefusesBytesThatAreNotAFont) {
    // Bad bytes and a path that cannot be read both end in a runtime_error, so a caller can catch
    // one type for either.
    EXPECT_THROW(FontAtlas(std::vector<uint8_t>{1, 2, 3, 4}), std::runtime_error);
    EXPECT_THROW(FontAtlas::Load("/nonexistent/font.ttf"), std::runtime_error);
}

}  // namespace
