#pragma once
// Builds the best-deal offer: the preview character in the offered skin, its price, the free-for-a-
// video button and the decline.
#include "game/ui/ShowRewarded.h"

namespace eng {
class SceneObject;
}

class BestDealScreenBuilder {
public:
    static void Build(eng::SceneObject& uiRoot, const ShowRewarded& rewarded);
};
