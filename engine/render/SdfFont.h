#pragma once
// A display font and an icon font turned into one signed-distance-field atlas at start-up, so a
// shader draws any size of text sharp and adds its outline and drop shadow for free. Each glyph's
// field says, per atlas pixel, how far the glyph's edge is: 0.5 on the edge, rising to 1 at kSpread
// pixels inside and falling to 0 at kSpread pixels outside. The fields are computed from the
// glyphs' outlines (lines, quadratic and cubic curves), so TrueType and CFF (.otf) fonts both work.
// Metrics are in em units: multiply by the font size.
#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

struct Glyph {
    glm::vec2 uvMin{0.0f};  // v up
    glm::vec2 uvMax{0.0f};
    glm::vec2 offset{0.0f};  // the quad's lower-left corner from the pen on the baseline
    glm::vec2 size{0.0f};    // the quad, its field's margin included
    float advance = 0.0f;
    bool icon = false;
};

class SdfFont {
public:
    static constexpr int kEmPixels = 64;  // atlas pixels per em
    static constexpr int kSpread = 16;    // atlas pixels from the edge to a saturated field
    static constexpr int kWidth = 1024;

    // Reads both font files; the printable ASCII range (and a few signs) come from the text font,
    // `icons` (private-use code points) from the icon font. False with a one-line reason.
    bool Load(const std::string& textFont, const std::string& iconFont, const std::vector<uint32_t>& icons,
              std::string& error);
    bool LoadFromMemory(const std::vector<uint8_t>& textFont, const std::vector<uint8_t>& iconFont,
                        const std::vector<uint32_t>& icons, std::string& error);
    bool Loaded() const { return _loaded; }

    // Null for a code point the fonts do not have.
    const Glyph* Find(uint32_t codepoint) const;
    float Kerning(uint32_t left, uint32_t right) const;
    float Ascent() const { return _ascent; }
    float Descent() const { return _descent; }  // negative: below the baseline
    float LineHeight() const { return _ascent - _descent + _lineGap; }
    float CapHeight() const { return _capHeight; }
    // The field's full range in em: from 0 to 1 over 2 * kSpread atlas pixels.
    static float FieldRangeEm() { return 2.0f * kSpread / static_cast<float>(kEmPixels); }

    int Width() const { return kWidth; }
    int Height() const { return _height; }
    // One byte per pixel, rows from the bottom.
    const std::vector<uint8_t>& Pixels() const { return _pixels; }
    uint64_t Version() const { return _version; }

private:
    static constexpr uint32_t kFirst = 32, kLast = 126;

    Glyph _ascii[kLast - kFirst + 1];
    bool _hasAscii[kLast - kFirst + 1] = {};
    std::unordered_map<uint32_t, Glyph> _others;
    std::vector<float> _kerning;  // em, for pairs of the ASCII range
    float _ascent = 0.8f, _descent = -0.2f, _lineGap = 0.0f, _capHeight = 0.7f;
    std::vector<uint8_t> _pixels;
    int _height = 0;
    bool _loaded = false;
    uint64_t _version = 0;
};

}  // namespace eng
