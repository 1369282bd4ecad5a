#pragma once
// The bone pictures: the HUD's skeleton silhouette with one overlay per bone group (lit red when
// the group breaks) and the single bones of the result screen's figure.
namespace eng {
class SpriteAtlas;
}

namespace GameSpriteFigures {

void Paint(eng::SpriteAtlas& atlas);

}  // namespace GameSpriteFigures
