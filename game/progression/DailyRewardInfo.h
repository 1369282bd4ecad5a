#pragma once
// One day of the daily-reward calendar.
#include "game/flow/GameTypes.h"

#include <string>

struct DailyRewardInfo {
    int Day = 0;  // 0 for the first card
    int Count = 0;  // coins before doubling
    std::string Icon;
    TypeDailyReward Type = TypeDailyReward::Coin;
};
