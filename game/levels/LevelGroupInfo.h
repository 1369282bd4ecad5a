#pragma once
// A group of five catalogue levels with the picture the home screen's level strip shows for it.
#include "game/levels/LevelInfo.h"

#include <cstdint>
#include <string>
#include <vector>

struct LevelGroupInfo {
    int32_t ID = 0;
    std::string Icon;  // name of the group's sprite
    std::vector<LevelInfo> LevelInfos;
};
