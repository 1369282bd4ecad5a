#pragma once
// Paints every sprite the screens name at start-up: rounded buttons and cards, ribbons, bars,
// coins, stars, the bone figures of the HUD and the result screen, the X-ray monitor frame, the
// level groups' badges and the bonus wheel. No image files are read.
#include "engine/render/SpriteSheet.h"

#include <string>
#include <vector>

namespace GameSprites {

// The painters of every sprite above, in the atlas's order.
std::vector<eng::SpritePainter> Painters();

// The names of the sprites those paint (the skins' portraits come on top), known without painting,
// so that start-up can check what content names.
const std::vector<std::string>& Names();

}  // namespace GameSprites
