#pragma once
// Builds the skin shop: the preview character, the balance and one card per catalogue skin.
#include "game/ui/ShowRewarded.h"

#include <vector>

namespace eng {
class SceneObject;
}
class SkinInfo;

class ShopScreenBuilder {
public:
    static void Build(eng::SceneObject& uiRoot, const std::vector<SkinInfo>& catalogue, const ShowRewarded& rewarded);
};
