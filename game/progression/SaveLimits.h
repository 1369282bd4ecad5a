#pragma once
// The range every saved number is kept in, and the mend that makes any loaded record playable. The
// ranges leave room for the sums the game does on them (the next level, the rows around the player
// on the leaderboard), so none of those can overflow, whatever a file held.
#include "game/progression/SaveData.h"
#include "game/progression/SkinInfo.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

class SaveLimits {
public:
    static constexpr int32_t kMaxLevel = 999'999'999;
    static constexpr int64_t kMaxGem = std::numeric_limits<int64_t>::max();
    // Ranks may pass the top and go below 1; both ends stay far from the int32 limits.
    static constexpr int32_t kMaxRank = 999'999'999;

    static int32_t ClampLevel(int64_t level);
    static int64_t ClampGem(int64_t gem);
    static int32_t ClampRank(int64_t rankOrScore);

    // Brings `record` within the ranges, gives it one skin flag per catalogue entry, owns the
    // skins every player starts with and wears an owned skin. Returns one line per change made.
    static std::vector<std::string> MakePlayable(SaveData& record, const std::vector<SkinInfo>& catalogue);
};
