#pragma once
// The large soft pictures behind the meta screens: the light the preview character stands in and
// the shop's backdrop. Both are painted in whites and greys, so an image's colour tints them.
#include "engine/render/SpriteSheet.h"

#include <vector>

namespace GameSpriteBackdrops {

// "spotlight" and "shop_backdrop".
std::vector<eng::SpritePainter> Painters();

}  // namespace GameSpriteBackdrops
