#pragma once
// The shop's, spin's and calendar's pictures of the skins, painted at start-up from the same looks
// the characters wear: a bust in the skin's colours and pattern colour, with its accessory's colour
// on top, on a light disc. One sprite per skin, named by the skin's icon.
#include "engine/render/SpriteSheet.h"

#include <string>
#include <vector>

namespace GameSkinPortraits {

// `icons[i]` names the portrait of skin i.
eng::SpritePainter Painter(const std::vector<std::string>& icons);

}  // namespace GameSkinPortraits
