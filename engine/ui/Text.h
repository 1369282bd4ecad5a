#pragma once
// A text label. Glyphs are laid out by the renderer; here is what it will draw.
#include "engine/ui/Graphic.h"

#include <string>

namespace eng {

enum class TextAlignment {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight,
};

class Text : public Graphic {
public:
    // How a text wider than its rectangle is fitted.
    enum class Overflow {
        Shrink,    // one line per line break, scaled down until it fits the rectangle
        Wrap,      // broken at spaces to the rectangle's width, then shrunk if still too tall
        Overflow,  // drawn at its size whatever the rectangle
    };

    // UTF-8; code points of the icon font's private-use range draw icons.
    std::string text;
    float fontSize = 36.0f;  // canvas units: the height of the font's em square
    TextAlignment alignment = TextAlignment::Center;
    bool bold = false;
    Overflow overflow = Overflow::Shrink;
    float lineSpacing = 1.0f;  // times the font's own line height

    // The look of the display type: a dark outline and a soft drop shadow under the fill colour.
    glm::vec4 outlineColor{0.13f, 0.09f, 0.24f, 1.0f};
    float outlineWidth = -1.0f;  // canvas units; negative picks one from the font size, 0 draws none
    bool shadow = true;
};

}  // namespace eng
