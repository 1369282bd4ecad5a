#pragma once
// The level catalogue: maps the saved level index, which grows without end, onto the groups of five
// levels in a repeating cycle, and the saved versus index onto a versus level.
//
// Negative indices read as 0. The mapping needs at least one group of five levels and one versus
// level (the catalogue loader rejects anything less); an entry it cannot find reads as an empty
// record with no scene, and an error is logged.
#include "game/flow/Singleton.h"
#include "game/levels/LevelGroupInfo.h"
#include "game/levels/PVPLevelInfo.h"

#include <vector>

class LevelConfig : public Singleton<LevelConfig> {
public:
    // Set by the scene builder right after AddComponent.
    void SetCatalogue(std::vector<LevelGroupInfo> levelGroupInfos,
                      std::vector<PVPLevelInfo> pvpLevelGroupInfos);

    const std::vector<LevelGroupInfo>& LevelGroupInfos() const { return _levelGroupInfos; }
    const std::vector<PVPLevelInfo>& PVPLevelInfos() const { return _pvpLevelGroupInfos; }

    // Level `level` of the cycle: group (level / 5) mod the group count, entry level mod 5.
    const LevelInfo& GetLevelInfo(int level) const;
    const LevelGroupInfo& GetLevelGroupInfo(int level) const;
    // Entry `level` while there is one; past the list, a random entry other than the last.
    const PVPLevelInfo& GetPVPLevelInfo(int level) const;

private:
    std::vector<LevelGroupInfo> _levelGroupInfos;
    std::vector<PVPLevelInfo> _pvpLevelGroupInfos;
};
