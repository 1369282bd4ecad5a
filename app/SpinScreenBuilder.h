#pragma once
// Builds the lucky spin: the wheel of the spin table's slots, its pointer, the free and the video
// spin buttons with their limits, the won-skin pop-up and the balance.
#include "game/ui/ShowRewarded.h"

namespace eng {
class SceneObject;
}
struct SpinTable;

class SpinScreenBuilder {
public:
    static void Build(eng::SceneObject& uiRoot, const SpinTable& table, const ShowRewarded& rewarded);
};
