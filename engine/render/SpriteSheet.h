#pragma once
// Sprites painted but not packed yet, in the order they were painted. Painting into sheets of their
// own lets several threads paint at once; packing the sheets into the atlas in a fixed order then
// gives the same atlas as painting straight into it.
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteCanvas.h"

#include <functional>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace eng {

class SpriteSheet {
public:
    // As SpriteAtlas::Add: `border` is kept unstretched when the sprite is sliced.
    void Add(const std::string& name, const SpriteCanvas& canvas, glm::vec4 border = glm::vec4(0.0f));
    // Packs every sprite into the atlas, in order.
    void PackInto(SpriteAtlas& atlas) const;
    size_t Count() const { return _sprites.size(); }

private:
    struct Painted {
        std::string name;
        SpritePixels picture;  // made here, on the painter's thread
        glm::vec4 border;
    };
    std::vector<Painted> _sprites;
};

// Paints some sprites into a sheet; painters touch nothing else, so they may run side by side.
using SpritePainter = std::function<void(SpriteSheet&)>;

}  // namespace eng
