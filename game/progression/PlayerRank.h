#pragma once
// The player's leaderboard standing as saved: rank (lower is better) and accumulated versus score.
#include <cstdint>

class PlayerRank {
public:
    int32_t rank = 0;
    int32_t score = 0;
};
