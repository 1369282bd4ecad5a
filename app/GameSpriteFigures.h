#pragma once
// The bone pictures: the HUD's skeleton silhouette with one overlay per bone group (lit red when
// the group breaks) and the single bones of the result screen's figure.
#include "engine/render/SpriteSheet.h"

#include <vector>

namespace GameSpriteFigures {

// The painters of the bone pictures, in the atlas's order.
std::vector<eng::SpritePainter> Painters();

}  // namespace GameSpriteFigures
