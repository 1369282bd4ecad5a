/*
 * Packs sprites into a fixed-width picture that grows downward in shelves, and resolves names to
 * texture coordinates on demand. Add writes pixels, records a place in pixels and bumps _version;
 * the next Find sees the change and rebuilds its cache of sprites. Places are kept in pixels
 * because growing the picture changes its height, and with it every v coordinate.
 */
#include "engine/render/SpriteAtlas.h"

#include "engine/core/Logger.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// std::lround for 0..255, without its library call: a float plus a half is exact in a double, so
// truncating it rounds halves up as lround does.
uint8_t ToByte(float v) { return static_cast<uint8_t>(static_cast<int>(static_cast<double>(v) + 0.5)); }

}  // namespace

// Uses Add for the packing, then drops the entry so that Count leaves the block out; its pixels
// stay, and _whitePlaced remembers where.
SpriteAtlas::SpriteAtlas() {
    SpriteCanvas white(4, 4);
    white.Draw([](glm::vec2) { return -1.0f; }, glm::vec4(1.0f));
    Add("", white);
    _whitePlaced = _sprites.at("");
    _sprites.erase("");
}

void SpriteAtlas::Reserve(int rows) {
    if (rows <= _height) return;
    // Grows in steps of 64 rows, so 65 rows give 128. The width is fixed, so new rows are appended
    // and existing pixels keep their place.
    _height = (rows + 63) / 64 * 64;
    _pixels.resize(static_cast<size_t>(kWidth) * static_cast<size_t>(_height) * 4, 0);
}

SpritePixels SpritePixels::Of(const SpriteCanvas& canvas) {
    SpritePixels out;
    out.width = canvas.Width();
    out.height = canvas.Height();
    out.rgba.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
    uint8_t* p = out.rgba.data();
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x, p += 4) {
            const glm::vec4& c = canvas.At(x, y);
            float a = std::clamp(c.w, 0.0f, 1.0f);
            // Colour is scaled by alpha before rounding: full red at alpha 0.5 is 127.5, stored as
            // 128, the same as its alpha.
            for (int i = 0; i < 3; ++i) p[i] = ToByte(std::clamp(c[i], 0.0f, 1.0f) * a * 255.0f);
            p[3] = ToByte(a * 255.0f);
        }
    return out;
}

void SpriteAtlas::Add(const std::string& name, const SpriteCanvas& canvas, glm::vec4 border) {
    Add(name, SpritePixels::Of(canvas), border);
}

void SpriteAtlas::Add(const std::string& name, const SpritePixels& picture, glm::vec4 border) {
    // A picture too wide for the atlas is cropped on the right to 1020 columns; reading below
    // still steps by its full width.
    const int w = std::min(picture.width, kWidth - 2 * kPadding), h = picture.height;
    const int cellW = w + 2 * kPadding, cellH = h + 2 * kPadding;
    if (_shelfX + cellW > kWidth) {
        _shelfY += _shelfHeight;
        _shelfX = 0;
        _shelfHeight = 0;
    }
    Placed placed{_shelfX + kPadding, _shelfY + kPadding, w, h, border};
    _shelfX += cellW;
    _shelfHeight = std::max(_shelfHeight, cellH);
    Reserve(_shelfY + _shelfHeight);
    // The picture and, around it, its edge pixels repeated into the padding.
    for (int y = -kPadding; y < h + kPadding; ++y) {
        // Clamping makes rows -2 and -1 repeat the bottom row, and the two past the top repeat the
        // last. The side copies below run on those rows too, which fills the corners.
        const auto from = static_cast<size_t>(std::clamp(y, 0, h - 1)) * static_cast<size_t>(picture.width);
        const auto to = static_cast<size_t>(placed.y + y) * kWidth + static_cast<size_t>(placed.x);
        const uint8_t* row = &picture.rgba[from * 4];
        uint8_t* out = &_pixels[to * 4];
        std::copy_n(row, static_cast<size_t>(w) * 4, out);
        for (int x = 1; x <= kPadding; ++x) {
            std::copy_n(row, 4, out - 4 * x);
            std::copy_n(row + static_cast<size_t>(w - 1) * 4, 4, out + static_cast<size_t>(w - 1 + x) * 4);
        }
    }
    // Adding a name again points it at the new cell; the old cell's space is not reused.
    _sprites[name] = placed;
    ++_version;
}

Sprite SpriteAtlas::Resolve(const Placed& placed) const {
    Sprite s;
    auto W = static_cast<float>(kWidth), H = static_cast<float>(std::max(_height, 1));
    s.uvMin = {static_cast<float>(placed.x) / W, static_cast<float>(placed.y) / H};
    s.uvMax = {static_cast<float>(placed.x + placed.width) / W,
               static_cast<float>(placed.y + placed.height) / H};
    s.size = {static_cast<float>(placed.width), static_cast<float>(placed.height)};
    s.border = placed.border;
    return s;
}

// Goes through Find so that _white is brought up to date after an Add before it is returned.
const Sprite& SpriteAtlas::White() const {
    static const std::string none;
    return Find(none);
}

// The first call after an Add clears the cache, so references to named sprites from earlier calls
// end there.
const Sprite& SpriteAtlas::Find(const std::string& name) const {
    if (_resolvedVersion != _version) {
        _resolved.clear();
        for (const auto& [key, placed] : _sprites) _resolved.emplace(key, Resolve(placed));
        // The white block's centre only: its edges would blend with the padding.
        _white = Resolve(_whitePlaced);
        glm::vec2 mid = (_white.uvMin + _white.uvMax) * 0.5f;
        _white.uvMin = _white.uvMax = mid;
        _resolvedVersion = _version;
    }
    if (name.empty()) return _white;
    auto it = _resolved.find(name);
    if (it != _resolved.end()) return it->second;
    // insert reports true just the first time a name is seen, which limits the warning to one.
    if (_warned.insert(name).second)
        Logger::Warning("UI sprite \"" + name + "\" does not exist; drawn as its colour");
    return _white;
}

}  // namespace eng
