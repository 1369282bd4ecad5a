#pragma once
// The skin catalogue (entry i describes skin i) and the lookups the shop and the rewards use to
// find a skin to offer.
#include "game/flow/Singleton.h"
#include "game/progression/SkinInfo.h"

#include <vector>

class SkinConfig : public Singleton<SkinConfig> {
public:
    // Registers the single instance, then sorts the catalogue into its groups.
    void OnCreate() override;

    // Set by the scene builder right after AddComponent; setting it again re-sorts the groups.
    void SetSkinInfos(std::vector<SkinInfo> skinInfos);
    const std::vector<SkinInfo>& SkinInfos() const { return _skinInfos; }

    // Catalogue entry `id`, or null for an id outside the catalogue.
    const SkinInfo* Get(int id) const;
    // A random locked skin; logs "BUG-GetRandomLock" and returns null when every skin is owned.
    const SkinInfo* GetRandomLock() const;
    bool IsUnlockAll() const;
    // The first locked spin skin of `group`, or null.
    const SkinInfo* GetLockSkinSpin(int group) const;
    // The first locked daily-reward skin of `group`, or null.
    const SkinInfo* GetDailySkinSpin(int group) const;
    // A locked skin to offer, from group 0 while it has one, else from group 1; null if none.
    const SkinInfo* GetLockSkinBestDeal() const;

    std::vector<const SkinInfo*> SkinGroup0() const { return Members(_skinGroup0); }
    std::vector<const SkinInfo*> SkinGroup1() const { return Members(_skinGroup1); }

private:
    void SetUpGroups();
    std::vector<const SkinInfo*> Members(const std::vector<size_t>& group) const;
    // The first locked member from index `start` to the end, then from the beginning.
    const SkinInfo* FirstLockedFrom(const std::vector<size_t>& group, size_t start) const;

    std::vector<SkinInfo> _skinInfos;
    // Indices into _skinInfos, in catalogue order; they stay valid when the component is copied.
    std::vector<size_t> _skinGroup0;
    std::vector<size_t> _skinGroup1;
};
