/*
 * Maps ever-growing saved indices onto the finite lists given to SetCatalogue. Lookups return
 * references into those lists, so calling SetCatalogue again invalidates the ones handed out
 * earlier.
 */
#include "game/levels/LevelConfig.h"

#include "engine/core/Logger.h"
#include "engine/core/Rng.h"
#include "game/levels/Constrains.h"

#include <algorithm>

namespace {

// Shared empty records, kept for the whole run so that a failed lookup can still return a valid
// reference.
const LevelGroupInfo kNoGroup;
const LevelInfo kNoLevel;
const PVPLevelInfo kNoPVPLevel;

}  // namespace

void LevelConfig::SetCatalogue(std::vector<LevelGroupInfo> levelGroupInfos,
                               std::vector<PVPLevelInfo> pvpLevelGroupInfos) {
    _levelGroupInfos = std::move(levelGroupInfos);
    _pvpLevelGroupInfos = std::move(pvpLevelGroupInfos);
}

const LevelGroupInfo& LevelConfig::GetLevelGroupInfo(int level) const {
    if (_levelGroupInfos.empty()) {
        eng::Logger::Error("LevelConfig: the level catalogue has no groups");
        return kNoGroup;
    }
    // With two groups, level 12 gives 12 / 5 = 2 and 2 % 2 = 0: the first group again, where
    // GetLevelInfo takes entry 12 % 5 = 2.
    size_t group = static_cast<size_t>(std::max(level, 0) / Constrains::CountLevelPerGroup);
    return _levelGroupInfos[group % _levelGroupInfos.size()];
}

const LevelInfo& LevelConfig::GetLevelInfo(int level) const {
    const LevelGroupInfo& group = GetLevelGroupInfo(level);
    size_t index = static_cast<size_t>(std::max(level, 0) % Constrains::CountLevelPerGroup);
    if (index >= group.LevelInfos.size()) {
        // With no groups at all, GetLevelGroupInfo has already logged the error, so it is not
        // logged twice.
        if (!_levelGroupInfos.empty())
            eng::Logger::Error("LevelConfig: group " + std::to_string(group.ID) + " has no level " +
                               std::to_string(index));
        return kNoLevel;
    }
    return group.LevelInfos[index];
}

const PVPLevelInfo& LevelConfig::GetPVPLevelInfo(int level) const {
    int count = static_cast<int>(_pvpLevelGroupInfos.size());
    if (count == 0) {
        eng::Logger::Error("LevelConfig: the versus list is empty");
        return kNoPVPLevel;
    }
    level = std::max(level, 0);
    if (level < count) return _pvpLevelGroupInfos[level];
    // The last versus level is only ever played by its own index, never drawn.
    return _pvpLevelGroupInfos[eng::Random::Range(0, count - 1)];
}
