#pragma once
// Paints every sprite the screens name at start-up: rounded buttons and cards, ribbons, bars,
// coins, stars, the bone figures of the HUD and the result screen, the X-ray monitor frame, the
// level groups' badges and the bonus wheel. No image files are read.
#include "engine/render/SpriteSheet.h"

#include <vector>

namespace GameSprites {

// The painters of every sprite above, in the atlas's order.
std::vector<eng::SpritePainter> Painters();

}  // namespace GameSprites
