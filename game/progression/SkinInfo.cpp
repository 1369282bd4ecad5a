/*
 * Reads and sets a skin's ownership flag in the save record, using the skin's numeric value as the
 * index into SkinDatas.
 */
#include "game/progression/SkinInfo.h"

#include "engine/core/Logger.h"
#include "game/progression/DataManager.h"

bool SkinInfo::IsUnlocked() const {
    DataManager* data = DataManager::I();
    if (!data) return false;
    const std::vector<bool>& flags = data->SaveData().SkinDatas;
    int index = static_cast<int>(TypeSkin);
    return index >= 0 && static_cast<size_t>(index) < flags.size() && flags[index];
}

void SkinInfo::Unlock() const {
    DataManager* data = DataManager::I();
    int index = static_cast<int>(TypeSkin);
    if (!data || index < 0) {
        eng::Logger::Error("Cannot unlock skin " + ToString(TypeSkin) + ": no save data");
        return;
    }
    std::vector<bool>& flags = data->SaveData().SkinDatas;
    // Fills any gap as locked: with 3 flags and index 5 the list grows to 6, and flags 3 and 4
    // stay false.
    if (static_cast<size_t>(index) >= flags.size()) flags.resize(index + 1, false);
    flags[index] = true;
    data->Save();
}
