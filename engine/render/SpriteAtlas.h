#pragma once
// The UI's sprites packed into one RGBA picture, found by name. The first sprite is a white block
// that plain-colour images draw with, so images of every kind share one texture and one draw call.
// A name nobody painted draws the white block and logs one warning, once per name.
#include "engine/render/SpriteCanvas.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace eng {

struct Sprite {
    glm::vec2 uvMin{0.0f};  // texture coordinates, v up
    glm::vec2 uvMax{0.0f};
    glm::vec2 size{0.0f};    // pixels
    glm::vec4 border{0.0f};  // pixels kept unstretched when sliced: left, bottom, right, top
};

// A canvas's pixels as the atlas keeps them: RGBA8 premultiplied by alpha, rows from the bottom.
// Making them is most of the cost of adding a sprite, and needs no atlas.
struct SpritePixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;

    static SpritePixels Of(const SpriteCanvas& canvas);
};

class SpriteAtlas {
public:
    static constexpr int kWidth = 1024;
    static constexpr int kPadding = 2;  // repeated edge pixels around each sprite, against bleeding

    SpriteAtlas();

    void Add(const std::string& name, const SpriteCanvas& canvas, glm::vec4 border = glm::vec4(0.0f));
    void Add(const std::string& name, const SpritePixels& picture, glm::vec4 border = glm::vec4(0.0f));
    bool Has(const std::string& name) const { return _sprites.count(name) != 0; }
    // The sprite of that name, or the white block after one warning for the name.
    const Sprite& Find(const std::string& name) const;
    const Sprite& White() const;
    size_t Count() const { return _sprites.size(); }

    int Width() const { return kWidth; }
    int Height() const { return _height; }
    // RGBA8, rows from the bottom, premultiplied by alpha.
    const std::vector<uint8_t>& Pixels() const { return _pixels; }
    // Bumped by every Add, so an uploaded copy knows it is stale.
    uint64_t Version() const { return _version; }

private:
    struct Placed {
        int x, y, width, height;
        glm::vec4 border;
    };
    Sprite Resolve(const Placed& placed) const;
    void Reserve(int rows);

    std::unordered_map<std::string, Placed> _sprites;
    mutable std::unordered_set<std::string> _warned;
    mutable Sprite _white;
    Placed _whitePlaced{};
    std::vector<uint8_t> _pixels;
    int _height = 0;
    int _shelfX = 0, _shelfY = 0, _shelfHeight = 0;
    uint64_t _version = 0;
    // Find hands out references into this cache, rebuilt when sprites are added.
    mutable std::unordered_map<std::string, Sprite> _resolved;
    mutable uint64_t _resolvedVersion = ~0ull;
};

}  // namespace eng
