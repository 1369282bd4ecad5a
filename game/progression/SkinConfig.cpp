/*
 * Holds the skin list and answers searches for a skin to offer. SetSkinInfos replaces the list and
 * rebuilds two index lists by SkinGroup, and the searches walk either those or the whole list.
 * Whether a skin is locked is asked of IsUnlocked at each call, so results follow the save record
 * without any refresh here. Returned pointers point into the list and do not outlive the next
 * SetSkinInfos.
 */
#include "game/progression/SkinConfig.h"

#include "engine/core/Logger.h"
#include "engine/core/Rng.h"

void SkinConfig::OnCreate() {
    Singleton::OnCreate();
    if (I() != this) return;
    SetUpGroups();
}

void SkinConfig::SetSkinInfos(std::vector<SkinInfo> skinInfos) {
    _skinInfos = std::move(skinInfos);
    SetUpGroups();
}

void SkinConfig::SetUpGroups() {
    _skinGroup0.clear();
    _skinGroup1.clear();
    for (size_t i = 0; i < _skinInfos.size(); ++i) {
        if (_skinInfos[i].SkinGroup == 0)
            _skinGroup0.push_back(i);
        else if (_skinInfos[i].SkinGroup == 1)
            _skinGroup1.push_back(i);
    }
}

std::vector<const SkinInfo*> SkinConfig::Members(const std::vector<size_t>& group) const {
    std::vector<const SkinInfo*> members;
    for (size_t i : group) members.push_back(&_skinInfos[i]);
    return members;
}

const SkinInfo* SkinConfig::Get(int id) const {
    if (id < 0 || static_cast<size_t>(id) >= _skinInfos.size()) return nullptr;
    return &_skinInfos[id];
}

// Starting at `start` and wrapping round finds a locked member wherever it stands. With four
// members, start 2 and only member 1 locked, the first loop passes 2 and 3 and the second finds 1.
// A start past the end just skips the first loop.
const SkinInfo* SkinConfig::FirstLockedFrom(const std::vector<size_t>& group, size_t start) const {
    for (size_t i = start; i < group.size(); ++i)
        if (!_skinInfos[group[i]].IsUnlocked()) return &_skinInfos[group[i]];
    for (size_t i = 0; i < group.size(); ++i)
        if (!_skinInfos[group[i]].IsUnlocked()) return &_skinInfos[group[i]];
    return nullptr;
}

const SkinInfo* SkinConfig::GetRandomLock() const {
    std::vector<size_t> all;
    for (size_t i = 0; i < _skinInfos.size(); ++i) all.push_back(i);
    int r = eng::Random::Range(0, static_cast<int>(all.size()));
    if (const SkinInfo* found = FirstLockedFrom(all, static_cast<size_t>(r))) return found;
    eng::Logger::Error("BUG-GetRandomLock");
    return nullptr;
}

// True for an empty list as well.
bool SkinConfig::IsUnlockAll() const {
    for (const SkinInfo& info : _skinInfos)
        if (!info.IsUnlocked()) return false;
    return true;
}

const SkinInfo* SkinConfig::GetLockSkinSpin(int group) const {
    for (const SkinInfo& info : _skinInfos)
        if (!info.IsUnlocked() && info.IsUnlockBySpin && info.SkinGroup == group) return &info;
    return nullptr;
}

const SkinInfo* SkinConfig::GetDailySkinSpin(int group) const {
    for (const SkinInfo& info : _skinInfos)
        if (!info.IsUnlocked() && info.IsDailyReward && info.SkinGroup == group) return &info;
    return nullptr;
}

const SkinInfo* SkinConfig::GetLockSkinBestDeal() const {
    // One draw over group 0 serves both groups; with group 0 empty it is 0.
    size_t r = static_cast<size_t>(eng::Random::Range(0, static_cast<int>(_skinGroup0.size())));
    if (const SkinInfo* found = FirstLockedFrom(_skinGroup0, r)) return found;
    // The draw may lie beyond the end of group 1, which is then searched from its beginning.
    return FirstLockedFrom(_skinGroup1, r);
}
