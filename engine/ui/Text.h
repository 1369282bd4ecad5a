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
    std::string text;
    float fontSize = 36.0f;  // canvas units
    TextAlignment alignment = TextAlignment::Center;
    bool bold = false;
};

}  // namespace eng
