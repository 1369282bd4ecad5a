#pragma once
// The save file pair and the live record: loads the record, builds a fresh one, and saves it so the
// backup always holds the text the main file held before the latest save.
#include "engine/core/DataAsset.h"
#include "game/progression/SaveData.h"

#include <string>

class SaveSystem : public eng::DataAsset {
public:
    std::string saveFilename = "save.chop";
    std::string backupSaveFilename = "save.chop.bak";
    // The one live record; replaced in place, so every holder keeps seeing it.
    SaveData saveData;

    // A fresh record: rank 1000, one flag per catalogue skin, the default skin worn.
    void InitData();
    bool IsExists() const;
    // True when the main file was read and held a valid record; otherwise the record is unchanged
    // and `problem` (if given) says what was wrong.
    bool LoadSaveDataFromDisk(std::string* problem = nullptr);
    void SaveDataToDisk();
    void WriteEmptySaveFile();
    void DeleteFile();
};
