#pragma once
// Where each glyph of a label goes: lines broken at line breaks (and at spaces when wrapping),
// shrunk to fit the rectangle, aligned in it. Capitals are centred on the rectangle's middle line,
// which is what the eye reads as centred for display type.
#include "engine/core/Rect.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace eng {

class SdfFont;
struct Glyph;

struct PlacedGlyph {
    const Glyph* glyph;
    glm::vec2 pen;  // the glyph's origin on the baseline, in the rectangle's units
};

struct TextParams {
    const std::string* text = nullptr;
    float fontSize = 36.0f;
    TextAlignment alignment = TextAlignment::Center;
    Text::Overflow overflow = Text::Overflow::Shrink;
    float lineSpacing = 1.0f;
};

class TextLayout {
public:
    // The next code point of UTF-8 text from byte `i`, moving `i` past it; U+FFFD for a bad byte.
    static uint32_t NextCodepoint(const std::string& text, size_t& i);

    // Lays the text out in `rect` into `out` (emptied first) and returns the font size used.
    // Keeps its own room between calls: a steady label allocates nothing.
    float Layout(const SdfFont& font, const TextParams& params, const Rect& rect,
                 std::vector<PlacedGlyph>& out);

private:
    struct Line {
        size_t begin, end;  // bytes
        float width;        // em
    };
    // Breaks the text into lines no wider than `maxWidth` em (no limit when it is 0 or less).
    void Break(const SdfFont& font, const std::string& text, float maxWidth);

    std::vector<Line> _lines;
};

}  // namespace eng
