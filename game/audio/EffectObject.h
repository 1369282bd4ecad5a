#pragma once
// One authored entry of the effect manager's list: which effect, its template and how many copies to
// make at start.
#include "engine/core/Prefab.h"
#include "game/flow/GameTypes.h"

#include <string>

struct EffectObject {
    std::string Name;  // kept equal to the name of Type
    TypeEffect Type = TypeEffect::Eff_Break_Bone;
    eng::Prefab Obj;
    int CountInit = 0;
};
