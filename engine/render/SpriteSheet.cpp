/*
 * Converts each canvas to its own picture as it is added, then hands the pictures to an atlas in
 * that same order.
 */
#include "engine/render/SpriteSheet.h"

#include "engine/render/SpriteAtlas.h"

namespace eng {

void SpriteSheet::Add(const std::string& name, const SpriteCanvas& canvas, glm::vec4 border) {
    _sprites.push_back({name, SpritePixels::Of(canvas), border});
}

void SpriteSheet::PackInto(SpriteAtlas& atlas) const {
    for (const Painted& sprite : _sprites) atlas.Add(sprite.name, sprite.picture, sprite.border);
}

}  // namespace eng
