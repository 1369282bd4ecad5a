/*
 * Forces saved numbers into their ranges and repairs skin ownership, collecting a text line for
 * each correction. MakePlayable bounds the numbers first, then sizes the flags, unlocks the
 * default skins and only then checks the worn skin, since that check relies on the finished flags.
 */
#include "game/progression/SaveLimits.h"

#include <algorithm>

namespace {

// Callers name T explicitly because a literal 0 and an int64_t field would otherwise deduce
// different types. A Level of -5 becomes 0 and is reported with both numbers, so the message is
// built before the field changes.
template <class T> void Bound(T& field, T low, T high, const char* name, std::vector<std::string>& changes) {
    T bounded = std::clamp(field, low, high);
    if (bounded == field) return;
    changes.push_back(std::string(name) + " " + std::to_string(field) + " is out of range; set to " +
                      std::to_string(bounded));
    field = bounded;
}

// The skin a fresh record wears: the last default entry, as a fresh save picks it.
int32_t StartingSkin(const std::vector<SkinInfo>& catalogue) {
    // Stays -1 when the catalogue has no default entry.
    int32_t worn = -1;
    for (const SkinInfo& info : catalogue)
        if (info.IsDefault) worn = static_cast<int32_t>(info.TypeSkin);
    return worn;
}

// The range tests run before the indexing, so -1 (nothing worn) or a value past the flags counts
// as not owned.
bool Owns(const SaveData& record, int32_t skin) {
    return skin >= 0 && static_cast<size_t>(skin) < record.SkinDatas.size() && record.SkinDatas[skin];
}

}  // namespace

// Clamps in 64 bits before narrowing: 5000000000 gives 999999999, whereas casting first would give
// 705032704.
int32_t SaveLimits::ClampLevel(int64_t level) {
    return static_cast<int32_t>(std::clamp<int64_t>(level, 0, kMaxLevel));
}

// The upper bound is the type's own maximum, so in effect this just lifts negatives to 0.
int64_t SaveLimits::ClampGem(int64_t gem) { return std::clamp<int64_t>(gem, 0, kMaxGem); }

int32_t SaveLimits::ClampRank(int64_t rankOrScore) {
    return static_cast<int32_t>(std::clamp<int64_t>(rankOrScore, -kMaxRank, kMaxRank));
}

std::vector<std::string> SaveLimits::MakePlayable(SaveData& record, const std::vector<SkinInfo>& catalogue) {
    std::vector<std::string> changes;
    Bound<int32_t>(record.Level, 0, kMaxLevel, "Level", changes);
    Bound<int32_t>(record.PVPLevel, 0, kMaxLevel, "PVPLevel", changes);
    Bound<int64_t>(record.Gem, 0, kMaxGem, "Gem", changes);
    Bound<int64_t>(record.RoundCoins, 0, kMaxGem, "RoundCoins", changes);
    Bound<int32_t>(record.PlayerRank.rank, -kMaxRank, kMaxRank, "PlayerRank.rank", changes);
    Bound<int32_t>(record.PlayerRank.score, -kMaxRank, kMaxRank, "PlayerRank.score", changes);

    // Every reader indexes the flags by skin value: skins added since the save start locked.
    record.PadSkinDatas(catalogue.size());
    for (const SkinInfo& info : catalogue) {
        auto skin = static_cast<size_t>(info.TypeSkin);
        // The flag index is the skin's value, not its catalogue position; a value beyond the flags
        // is skipped.
        if (!info.IsDefault || skin >= record.SkinDatas.size() || record.SkinDatas[skin]) continue;
        record.SkinDatas[skin] = true;
        changes.push_back("skin " + info.Name + " is owned from the start; unlocked it");
    }
    if (!Owns(record, record.IDSkinSelected)) {
        int32_t worn = StartingSkin(catalogue);
        // Reached with no usable default: the lowest owned skin is taken, so flags false, true,
        // true give 1, and no owned skin gives -1.
        if (!Owns(record, worn)) {
            worn = -1;
            for (size_t i = 0; i < record.SkinDatas.size() && worn < 0; ++i)
                if (record.SkinDatas[i]) worn = static_cast<int32_t>(i);
        }
        // Equal only when both are -1, which needs no report.
        if (worn != record.IDSkinSelected) {
            changes.push_back("worn skin " + std::to_string(record.IDSkinSelected) +
                              " is not owned; wearing " + std::to_string(worn));
            record.IDSkinSelected = worn;
        }
    }
    return changes;
}
