#pragma once
// One skin of the catalogue: how it can be unlocked and which group it belongs to. Ownership itself
// lives in the save record, indexed by the skin's value.
#include "game/flow/GameTypes.h"

#include <string>

class SkinInfo {
public:
    std::string Name;
    ::TypeSkin TypeSkin = ::TypeSkin::Man;
    std::string Icon;  // name of the icon sprite
    bool IsDefault = false;
    bool IsUnlockByGold = false;
    bool IsUnlockBySpin = false;
    bool IsUnlockByAds = false;
    bool IsDailyReward = false;
    int GoldUnlock = 0;
    int AdsUnlock = 0;
    int SkinGroup = 0;  // 0 or 1; any other value belongs to no group

    // Owned in the live save; a skin past the saved flags reads as locked.
    bool IsUnlocked() const;
    // Marks the skin owned and saves.
    void Unlock() const;
};
