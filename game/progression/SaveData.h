#pragma once
// The player's whole progress, written as one compact JSON object. Field order is the file's key
// order; the values set here are what a record holds before anything is read into it.
#include "game/progression/IntIntDictionary.h"
#include "game/progression/PlayerRank.h"

#include <cstdint>
#include <string>
#include <vector>

class SaveData {
public:
    int32_t Level = 0;
    int32_t PVPLevel = 0;
    int64_t Gem = 0;
    std::string NamePlayer;
    bool IsHapic = true;
    bool IsSound = true;
    bool IsMusic = true;
    ::PlayerRank PlayerRank;
    int32_t IDSkinSelected = -1;
    std::vector<bool> SkinDatas;
    IntIntDictionary SkinAdsDatas;
    // The coins of a won round not yet taken on its result screen, paid at the next start if the
    // game closes first. Written only while there are some, so other saves read as before.
    int64_t RoundCoins = 0;

    // Compact JSON of every field, in declaration order.
    std::string ToJson();

    // Reads the fields whose keys are present (in any order); absent keys leave their fields and
    // unknown keys are ignored. Text that is not a JSON object, an object with none of the keys, or
    // a known key holding the wrong kind of value leaves the whole record untouched and returns
    // false with the reason.
    bool LoadFromJson(const std::string& json, std::string* error = nullptr);

    // Missing skin flags (a catalogue that grew since the save) read as locked.
    void PadSkinDatas(size_t skinCount);
};
