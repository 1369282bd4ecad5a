#pragma once
// One slot of the lucky-spin wheel as the panel last set it up.
#include "game/flow/GameTypes.h"

struct SpinRewardInfo {
    int IDItem = 0;  // a skin slot's skin value
    TypeSpinReward Type = TypeSpinReward::Coin;
    int Count = 0;  // a coin slot's coins
    bool HasReceived = false;  // won since the panel opened; not drawn again until it reopens
};
