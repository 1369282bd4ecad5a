/*
 * Turns glyph outlines from two fonts into one distance-field atlas, with metrics and kerning in
 * em units. Each outline is flattened to line segments, measured into its own small field, then
 * packed in rows across a fixed-width atlas. Packing waits until all fields exist, because texture
 * coordinates depend on the final atlas height. Both fonts must open before any member is written,
 * so a failed load leaves an earlier atlas usable. Lookups read the tables the load filled: an
 * array for printable ASCII, a map for the rest.
 */
#include "engine/render/SdfFont.h"

#include "engine/core/FileUtil.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <iterator>
#include <stb_truetype.h>

namespace eng {

namespace {

// Direction matters: the sign pass counts a segment as +1 going up and -1 going down.
struct Segment {
    glm::vec2 a, b;
};

// A glyph's field before packing: rows from the bottom, and where its lower-left pixel sits
// relative to the pen, in atlas pixels.
struct Field {
    // Both stay 0 for a glyph without an outline, such as a space; the packing loops then copy
    // nothing for it.
    int width = 0, height = 0;
    int x0 = 0, y0 = 0;
    std::vector<uint8_t> pixels;
};

// The outline as straight segments in atlas pixels, y up; curves cut finely enough that the
// flattening error stays well under a pixel.
void Flatten(const stbtt_vertex* v, int count, float scale, std::vector<Segment>& out) {
    glm::vec2 pen(0.0f), start(0.0f);
    bool open = false;
    // An open contour would unbalance the winding count and flip the sign along whole rows, so any
    // gap back to the start gets a segment. Gaps under 1e-4 pixel are skipped.
    auto close = [&] {
        if (open && glm::length(pen - start) > 1e-4f) out.push_back({pen, start});
    };
    for (int i = 0; i < count; ++i) {
        glm::vec2 p(static_cast<float>(v[i].x) * scale, static_cast<float>(v[i].y) * scale);
        glm::vec2 c1(static_cast<float>(v[i].cx) * scale, static_cast<float>(v[i].cy) * scale);
        glm::vec2 c2(static_cast<float>(v[i].cx1) * scale, static_cast<float>(v[i].cy1) * scale);
        switch (v[i].type) {
        case STBTT_vmove:
            close();
            pen = start = p;
            open = true;
            break;
        case STBTT_vline:
            out.push_back({pen, p});
            pen = p;
            break;
        case STBTT_vcurve: {
            float length = glm::length(c1 - pen) + glm::length(p - c1);
            // About one piece per two pixels of control polygon: a length of 30 gives 15 pieces,
            // while 100 would give 50 and is held to 24.
            int n = std::clamp(static_cast<int>(std::ceil(length / 2.0f)), 2, 24);
            glm::vec2 last = pen;
            for (int k = 1; k <= n; ++k) {
                float t = static_cast<float>(k) / static_cast<float>(n), u = 1.0f - t;
                // The pen must stay at the curve's start for the whole loop, since every point is
                // computed from it; only `last` moves along.
                glm::vec2 q = u * u * pen + 2.0f * u * t * c1 + t * t * p;
                out.push_back({last, q});
                last = q;
            }
            pen = p;
            break;
        }
        case STBTT_vcubic: {
            float length = glm::length(c1 - pen) + glm::length(c2 - c1) + glm::length(p - c2);
            int n = std::clamp(static_cast<int>(std::ceil(length / 2.0f)), 2, 32);
            glm::vec2 last = pen;
            for (int k = 1; k <= n; ++k) {
                float t = static_cast<float>(k) / static_cast<float>(n), u = 1.0f - t;
                glm::vec2 q = u * u * u * pen + 3.0f * u * u * t * c1 + 3.0f * u * t * t * c2 + t * t * t * p;
                out.push_back({last, q});
                last = q;
            }
            pen = p;
            break;
        }
        default: break;
        }
    }
    close();
}

float SegmentDistance(glm::vec2 p, const Segment& s) {
    glm::vec2 pa = p - s.a, ba = s.b - s.a;
    // The floor on the divisor keeps a zero-length segment from dividing by zero; h is then 0 and
    // the result is the distance to its point a.
    float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-12f), 0.0f, 1.0f);
    return glm::length(pa - ba * h);
}

// The exact distance to the nearest segment within the spread of each pixel (segments touch only
// the pixels near them), signed by the non-zero winding rule along each row.
Field MakeField(const std::vector<Segment>& segments, int spread) {
    Field f;
    if (segments.empty()) return f;
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const Segment& s : segments) {
        lo = glm::min(lo, glm::min(s.a, s.b));
        hi = glm::max(hi, glm::max(s.a, s.b));
    }
    // The box grows by the spread on every side so the field can fall to 0 inside it. Ink from x
    // 2.3 to 30.6 with spread 16 starts at -14 and is 61 pixels wide.
    f.x0 = static_cast<int>(std::floor(lo.x)) - spread;
    f.y0 = static_cast<int>(std::floor(lo.y)) - spread;
    f.width = static_cast<int>(std::ceil(hi.x)) + spread - f.x0;
    f.height = static_cast<int>(std::ceil(hi.y)) + spread - f.y0;
    const auto w = static_cast<size_t>(f.width), h = static_cast<size_t>(f.height);
    // Starting at the spread means a pixel no segment reaches is already saturated: it ends at
    // exactly 0 outside or 1 inside.
    std::vector<float> distance(w * h, static_cast<float>(spread));
    const auto reach = static_cast<float>(spread);
    for (const Segment& s : segments) {
        // The segment's box, widened by the spread, is shifted to field indices and clamped to the
        // grid.
        int xa = std::max(0, static_cast<int>(std::floor(std::min(s.a.x, s.b.x) - reach)) - f.x0);
        int xb = std::min(f.width - 1, static_cast<int>(std::ceil(std::max(s.a.x, s.b.x) + reach)) - f.x0);
        int ya = std::max(0, static_cast<int>(std::floor(std::min(s.a.y, s.b.y) - reach)) - f.y0);
        int yb = std::min(f.height - 1, static_cast<int>(std::ceil(std::max(s.a.y, s.b.y) + reach)) - f.y0);
        for (int y = ya; y <= yb; ++y) {
            float py = static_cast<float>(f.y0 + y) + 0.5f;
            float* row = &distance[static_cast<size_t>(y) * w];
            for (int x = xa; x <= xb; ++x) {
                float d = SegmentDistance({static_cast<float>(f.x0 + x) + 0.5f, py}, s);
                row[x] = std::min(row[x], d);
            }
        }
    }
    f.pixels.assign(w * h, 0);
    struct Crossing {
        float x;
        int winding;
    };
    std::vector<Crossing> crossings;
    for (size_t y = 0; y < h; ++y) {
        float py = static_cast<float>(f.y0) + static_cast<float>(y) + 0.5f;
        crossings.clear();
        for (const Segment& s : segments) {
            // One end counts and the other does not, so a corner shared by two segments on a pixel
            // row's centre is not counted twice. Horizontal segments match neither test, which
            // also keeps the division below away from zero.
            bool up = s.a.y <= py && py < s.b.y, down = s.b.y <= py && py < s.a.y;
            if (!up && !down) continue;
            float t = (py - s.a.y) / (s.b.y - s.a.y);
            crossings.push_back({s.a.x + (s.b.x - s.a.x) * t, up ? 1 : -1});
        }
        std::sort(crossings.begin(), crossings.end(),
                  [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
        // Crossings and pixel centres both run left to right, so one pass carries the winding
        // along the row.
        size_t next = 0;
        int winding = 0;
        for (size_t x = 0; x < w; ++x) {
            float px = static_cast<float>(f.x0) + static_cast<float>(x) + 0.5f;
            while (next < crossings.size() && crossings[next].x < px) winding += crossings[next++].winding;
            float d = distance[y * w + x];
            // Any non-zero winding is inside, so contours may run either way round. With a spread
            // of 16, a pixel 4 from the edge gets 0.625 inside (stored as 159) and 0.375 outside
            // (stored as 96).
            float value = 0.5f + (winding != 0 ? d : -d) / (2.0f * reach);
            f.pixels[y * w + x] = static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
        }
    }
    return f;
}

// The font info keeps a pointer into the font's bytes, so the data must outlive the face.
struct Face {
    stbtt_fontinfo info{};
    float scale = 1.0f;  // font units to atlas pixels
};

bool Open(const std::vector<uint8_t>& data, Face& face, const char* which, std::string& error) {
    // The empty check comes first because finding the font offset already reads the data.
    if (data.empty() ||
        stbtt_InitFont(&face.info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0)) == 0) {
        error = std::string("the ") + which + " font is not a font stb_truetype can read";
        return false;
    }
    // A font with 1000 units per em gets 64 / 1000 = 0.064 pixels per unit.
    face.scale = stbtt_ScaleForMappingEmToPixels(&face.info, static_cast<float>(SdfFont::kEmPixels));
    return true;
}

// The caller's segment list is scratch space, cleared here and reused from glyph to glyph to save
// allocations. The vertex array belongs to stb_truetype and is released once flattened.
Field GlyphField(const Face& face, int glyphIndex, std::vector<Segment>& segments) {
    stbtt_vertex* vertices = nullptr;
    int count = stbtt_GetGlyphShape(&face.info, glyphIndex, &vertices);
    segments.clear();
    Flatten(vertices, count, face.scale, segments);
    stbtt_FreeShape(&face.info, vertices);
    return MakeField(segments, SdfFont::kSpread);
}

bool ReadAll(const std::string& path, std::vector<uint8_t>& out, std::string& why) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes, ReadLimits::kContentFile, &why)) return false;
    out.assign(bytes.begin(), bytes.end());
    // An empty file reads without an error, so it needs its own reason.
    if (out.empty()) why = "empty";
    return !out.empty();
}

}  // namespace

bool SdfFont::Load(const std::string& textFont, const std::string& iconFont,
                   const std::vector<uint32_t>& icons, std::string& error) {
    std::vector<uint8_t> text, icon;
    std::string why;
    if (!ReadAll(textFont, text, why)) {
        error = "cannot read the font " + textFont + " (" + why + ")";
        return false;
    }
    if (!ReadAll(iconFont, icon, why)) {
        error = "cannot read the icon font " + iconFont + " (" + why + ")";
        return false;
    }
    return LoadFromMemory(text, icon, icons, error);
}

bool SdfFont::LoadFromMemory(const std::vector<uint8_t>& textData, const std::vector<uint8_t>& iconData,
                             const std::vector<uint32_t>& icons, std::string& error) {
    Face text, icon;
    if (!Open(textData, text, "text", error) || !Open(iconData, icon, "icon", error)) return false;
    const float em = static_cast<float>(kEmPixels);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&text.info, &ascent, &descent, &lineGap);
    // Font units times scale give atlas pixels, and dividing by the em size gives em. Line metrics
    // come from the text font alone.
    _ascent = static_cast<float>(ascent) * text.scale / em;
    _descent = static_cast<float>(descent) * text.scale / em;
    _lineGap = static_cast<float>(lineGap) * text.scale / em;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The top of the H serves as the capital height; without that glyph the previous value stays.
    // It must be set before icons are added, as they are centred by it.
    if (stbtt_GetCodepointBox(&text.info, 'H', &x0, &y0, &x1, &y1))
        _capHeight = static_cast<float>(y1) * text.scale / em;

    struct Pending {
        uint32_t codepoint;
        Glyph glyph;
        Field field;
    };
    std::vector<Pending> pending;
    std::vector<Segment> segments;
    auto add = [&](const Face& face, uint32_t codepoint, bool isIcon) {
        int index = stbtt_FindGlyphIndex(&face.info, static_cast<int>(codepoint));
        // Index 0 means the font lacks the code point; skipping it makes Find return null. The
        // space is let through regardless.
        if (index == 0 && codepoint != ' ') return;
        Pending p{codepoint, {}, GlyphField(face, index, segments)};
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&face.info, index, &advance, &bearing);
        p.glyph.advance = static_cast<float>(advance) * face.scale / em;
        // The field's own corner places the quad, margin included, so the font's side bearing is
        // not needed.
        p.glyph.offset = glm::vec2(static_cast<float>(p.field.x0), static_cast<float>(p.field.y0)) / em;
        p.glyph.size = glm::vec2(static_cast<float>(p.field.width), static_cast<float>(p.field.height)) / em;
        p.glyph.icon = isIcon;
        if (isIcon && p.field.height > 0) {
            // Icons sit centred on the capitals beside them.
            float inkCentre = p.glyph.offset.y + p.glyph.size.y * 0.5f;
            // The margin is equal above and below, so the quad's middle is the ink's to within
            // pixel rounding. With capitals 0.7 high and an ink centre at 0.25, the icon rises by
            // 0.1.
            p.glyph.offset.y += _capHeight * 0.5f - inkCentre;
        }
        pending.push_back(std::move(p));
    };
    for (uint32_t c = kFirst; c <= kLast; ++c) add(text, c, false);
    for (uint32_t c : {0xD7u, 0x2019u, 0x2026u, 0x2022u}) add(text, c, false);
    // Icons come last, so one sharing a code point with a text glyph replaces it.
    for (uint32_t c : icons) add(icon, c, true);

    // Shelves of glyphs, a pixel apart.
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
    struct Spot {
        int x, y;
    };
    std::vector<Spot> spots(pending.size());
    for (size_t i = 0; i < pending.size(); ++i) {
        const Field& f = pending[i].field;
        // A glyph that would pass the right edge opens a new shelf: at x 1000, a width of 61 plus
        // the gap makes 1062, over 1024. The next shelf starts below the tallest glyph of this
        // one.
        if (shelfX + f.width + 1 > kWidth) {
            shelfY += shelfHeight + 1;
            shelfX = 0;
            shelfHeight = 0;
        }
        spots[i] = {shelfX, shelfY};
        shelfX += f.width + 1;
        shelfHeight = std::max(shelfHeight, f.height);
    }
    // Rounded up to a multiple of 4, so 502 becomes 504; the minimum of 4 keeps the texture
    // coordinates from dividing by zero.
    _height = std::max(4, (shelfY + shelfHeight + 3) / 4 * 4);
    _pixels.assign(static_cast<size_t>(kWidth) * static_cast<size_t>(_height), 0);
    // Glyphs of an earlier load must go, since their coordinates refer to the old atlas.
    std::fill(std::begin(_hasAscii), std::end(_hasAscii), false);
    _others.clear();
    for (size_t i = 0; i < pending.size(); ++i) {
        Pending& p = pending[i];
        const Field& f = p.field;
        for (int y = 0; y < f.height; ++y)
            std::copy_n(
                &f.pixels[static_cast<size_t>(y) * static_cast<size_t>(f.width)], f.width,
                &_pixels[static_cast<size_t>(spots[i].y + y) * kWidth + static_cast<size_t>(spots[i].x)]);
        auto W = static_cast<float>(kWidth), H = static_cast<float>(_height);
        p.glyph.uvMin = {static_cast<float>(spots[i].x) / W, static_cast<float>(spots[i].y) / H};
        p.glyph.uvMax = {static_cast<float>(spots[i].x + f.width) / W,
                         static_cast<float>(spots[i].y + f.height) / H};
        if (p.codepoint >= kFirst && p.codepoint <= kLast) {
            _ascii[p.codepoint - kFirst] = p.glyph;
            _hasAscii[p.codepoint - kFirst] = true;
        } else {
            _others[p.codepoint] = p.glyph;
        }
    }
    const uint32_t n = kLast - kFirst + 1;
    // A square table of 95 by 95 pairs, row by left character. It stays all zero when the font has
    // neither a kern nor a GPOS table.
    _kerning.assign(static_cast<size_t>(n) * n, 0.0f);
    if (text.info.kern || text.info.gpos)
        for (uint32_t a = 0; a < n; ++a)
            for (uint32_t b = 0; b < n; ++b)
                _kerning[a * n + b] =
                    static_cast<float>(stbtt_GetCodepointKernAdvance(&text.info, static_cast<int>(a + kFirst),
                                                                     static_cast<int>(b + kFirst))) *
                    text.scale / em;
    _loaded = true;
    // Raised only on success, so a changed number means changed pixels and metrics may be in
    // place.
    ++_version;
    return true;
}

// The pointer leads into this object's own tables, so it should not be kept across another load.
const Glyph* SdfFont::Find(uint32_t codepoint) const {
    if (codepoint >= kFirst && codepoint <= kLast)
        return _hasAscii[codepoint - kFirst] ? &_ascii[codepoint - kFirst] : nullptr;
    auto it = _others.find(codepoint);
    return it == _others.end() ? nullptr : &it->second;
}

float SdfFont::Kerning(uint32_t left, uint32_t right) const {
    if (left < kFirst || left > kLast || right < kFirst || right > kLast || _kerning.empty()) return 0.0f;
    const uint32_t n = kLast - kFirst + 1;
    // For "AV", codes 65 and 86, the index is 33 * 95 + 54 = 3189. Pairs with a character outside
    // the ASCII range, icons included, have returned 0 above.
    return _kerning[(left - kFirst) * n + (right - kFirst)];
}

}  // namespace eng
