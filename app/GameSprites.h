#pragma once
// Paints every sprite the screens name into the UI's sprite atlas at start-up: rounded buttons and
// cards, ribbons, bars, coins, stars, the bone figures of the HUD and the result screen, the X-ray
// monitor frame, the level groups' badges and the bonus wheel. No image files are read.
namespace eng {
class SpriteAtlas;
}

namespace GameSprites {

void Paint(eng::SpriteAtlas& atlas);

}  // namespace GameSprites
