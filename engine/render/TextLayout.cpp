/*
 * Turns UTF-8 text into glyphs with pen positions inside a rectangle. Layout has Break split the
 * text into byte ranges measured in em, settles a font size at which they fit if the overflow mode
 * asks for it, then places the lines by alignment. Widths in em do not depend on the size, so
 * shrinking without wrapping needs no second break, while wrapping breaks again at each size. Both
 * passes read the text through NextCodepoint and GlyphOf and need the same kerning rules, or the
 * measured and drawn widths drift apart.
 */
#include "engine/render/TextLayout.h"

#include "engine/render/SdfFont.h"

#include <algorithm>

namespace eng {

namespace {

const Glyph* GlyphOf(const SdfFont& font, uint32_t c) {
    // Tabs are drawn as spaces and unknown characters as '?'. The result is still null when the
    // font has no '?', so callers check it.
    if (c == '\t') c = ' ';
    const Glyph* g = font.Find(c);
    return g ? g : font.Find('?');
}

}  // namespace

uint32_t TextLayout::NextCodepoint(const std::string& s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    // `i` must be below the size on entry. At least one byte is consumed whatever it holds, so
    // loops over the text end.
    uint8_t b = byte(i++);
    if (b < 0x80) return b;
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    // Keeps the payload bits of the lead byte. For C3 A9, extra is 1, the mask 0x1F leaves 3, and
    // 3 * 64 + 0x29 gives U+00E9.
    uint32_t c = b & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks the sequence is not consumed; the next call reads it as a fresh
        // start.
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
        c = (c << 6) | (byte(i++) & 0x3F);
    }
    return c;
}

void TextLayout::Break(const SdfFont& font, const std::string& text, float maxWidth) {
    _lines.clear();
    Line line{0, 0, 0.0f};
    size_t i = 0;
    uint32_t previous = 0;
    // The last space of the line: where it breaks when the next word does not fit.
    size_t spaceAt = 0;
    float widthAtSpace = 0.0f;
    bool hasSpace = false;
    while (i < text.size()) {
        size_t at = i;
        uint32_t c = NextCodepoint(text, i);
        if (c == '\n') {
            line.end = at;
            _lines.push_back(line);
            line = {i, i, 0.0f};
            previous = 0;
            hasSpace = false;
            continue;
        }
        const Glyph* g = GlyphOf(font, c);
        float advance = (g ? g->advance : 0.0f) + (previous ? font.Kerning(previous, c) : 0.0f);
        if (c == ' ') {
            // The width is noted before the space is added, so a space at a break does not count
            // when the line is aligned. A space never causes a break itself.
            spaceAt = at;
            widthAtSpace = line.width;
            hasSpace = true;
        } else if (maxWidth > 0.0f && line.width + advance > maxWidth && hasSpace) {
            // With advances of 1 and a limit of 4, "ab cd" overflows at 'd': "ab" is stored with
            // width 2 and the new line starts with 'c'. A word with no space before it on its line
            // is not split and may exceed the limit.
            Line done{line.begin, spaceAt, widthAtSpace};
            _lines.push_back(done);
            size_t restart = spaceAt + 1;
            // The new line holds what followed the space so far.
            line = {restart, restart, 0.0f};
            previous = 0;
            hasSpace = false;
            size_t k = restart;
            while (k < at) {
                uint32_t d = NextCodepoint(text, k);
                const Glyph* h = GlyphOf(font, d);
                line.width += (h ? h->advance : 0.0f) + (previous ? font.Kerning(previous, d) : 0.0f);
                previous = d;
            }
            // The character before this one may now be on the previous line, so the kerning is
            // worked out again.
            advance = (g ? g->advance : 0.0f) + (previous ? font.Kerning(previous, c) : 0.0f);
        }
        line.width += advance;
        line.end = i;
        previous = c;
    }
    line.end = text.size();
    // Text ending in a line break gets a last, empty line, which counts towards the block's
    // height.
    _lines.push_back(line);
}

float TextLayout::Layout(const SdfFont& font, const TextParams& params, const Rect& rect,
                         std::vector<PlacedGlyph>& out) {
    out.clear();
    if (!params.text || params.text->empty() || !font.Loaded()) return params.fontSize;
    const std::string& text = *params.text;
    const float lineHeight = font.LineHeight() * params.lineSpacing;
    const float cap = font.CapHeight();
    // In em: the steps between baselines, one capital height and a margin of 0.15 at top and
    // bottom, the same margin the baselines below use.
    auto blockHeight = [&] { return (static_cast<float>(_lines.size()) - 1.0f) * lineHeight + cap + 0.3f; };
    auto widest = [&] {
        float w = 0.0f;
        for (const Line& l : _lines) w = std::max(w, l.width);
        return w;
    };

    float size = std::max(params.fontSize, 0.0f);
    if (params.overflow == Text::Overflow::Wrap) {
        // A smaller size allows more em per line, so the breaks are redone each time. Ten failed
        // tries leave about 35 % of the asked size; half a unit of overrun is accepted.
        for (int attempt = 0; attempt < 10; ++attempt) {
            Break(font, text, rect.width / std::max(size, 1e-3f));
            bool fits = widest() * size <= rect.width + 0.5f && blockHeight() * size <= rect.height + 0.5f;
            if (fits) break;
            size *= 0.9f;
        }
    } else {
        Break(font, text, 0.0f);
        if (params.overflow == Text::Overflow::Shrink) {
            float w = widest(), h = blockHeight();
            // 10 em at size 36 in a width of 180 needs 360, so the size drops to 18. Height is
            // then tested with that reduced size, and neither step can enlarge the text.
            if (w * size > rect.width && w > 0.0f) size = rect.width / w;
            if (h * size > rect.height && h > 0.0f) size = rect.height / h;
        }
    }

    int column = 0, row = 0;  // 0 left/top, 1 centre, 2 right/bottom
    switch (params.alignment) {
    case TextAlignment::TopLeft: column = 0, row = 0; break;
    case TextAlignment::Top: column = 1, row = 0; break;
    case TextAlignment::TopRight: column = 2, row = 0; break;
    case TextAlignment::Left: column = 0, row = 1; break;
    case TextAlignment::Center: column = 1, row = 1; break;
    case TextAlignment::Right: column = 2, row = 1; break;
    case TextAlignment::BottomLeft: column = 0, row = 2; break;
    case TextAlignment::Bottom: column = 1, row = 2; break;
    case TextAlignment::BottomRight: column = 2, row = 2; break;
    }
    const float lines = static_cast<float>(_lines.size());
    // y grows upwards and later lines go down from here. For a single centred line the baseline
    // sits half a capital height below the middle.
    float firstBaseline = 0.0f;
    if (row == 0)
        firstBaseline = rect.y + rect.height - (cap + 0.15f) * size;
    else if (row == 1)
        firstBaseline = rect.y + rect.height * 0.5f + ((lines - 1.0f) * lineHeight - cap) * size * 0.5f;
    else
        firstBaseline = rect.y + 0.15f * size + (lines - 1.0f) * lineHeight * size;

    for (size_t n = 0; n < _lines.size(); ++n) {
        const Line& line = _lines[n];
        float width = line.width * size;
        float x = column == 0   ? rect.x
                  : column == 1 ? rect.x + (rect.width - width) * 0.5f
                                : rect.x + rect.width - width;
        float y = firstBaseline - static_cast<float>(n) * lineHeight * size;
        uint32_t previous = 0;
        size_t i = line.begin;
        while (i < line.end) {
            uint32_t c = NextCodepoint(text, i);
            const Glyph* g = GlyphOf(font, c);
            if (!g) continue;
            if (previous) x += font.Kerning(previous, c) * size;
            // A glyph without width is not output but still moves the pen.
            if (g->size.x > 0.0f) out.push_back({g, {x, y}});
            x += g->advance * size;
            previous = c;
        }
    }
    return size;
}

}  // namespace eng
