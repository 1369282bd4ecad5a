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
    // Copies the main file's text to the backup, then writes the record. Never removes the last
    // good copy: a missing or bad main file leaves the backup as it is and is written anew.
    void SaveDataToDisk();
    void WriteEmptySaveFile();
    // Deletes both files; later saves of this run write nothing, so the next start is fresh.
    void DeleteFile();

private:
    bool _cleared = false;
};
