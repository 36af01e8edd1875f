// A text label: its string, font size, extra spacing between characters and where the text sits
// in the rectangle; drawn in its colour.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class Text : public Graphic {
public:
    const std::string& text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    // In canvas units; must be above zero.
    float fontSize() const { return _fontSize; }
    void SetFontSize(float size);
    // Extra advance after each character, in hundredths of the font size (0: the font's own).
    float characterSpacing() const { return _characterSpacing; }
    void SetCharacterSpacing(float spacing) { _characterSpacing = spacing; }
    TextAlignment alignment() const { return _alignment; }
    void SetAlignment(TextAlignment alignment) { _alignment = alignment; }

private:
    std::string _text;
    float _fontSize = 36;
    float _characterSpacing = 0;
    TextAlignment _alignment = TextAlignment::Center;
};

}  // namespace engine::ui
