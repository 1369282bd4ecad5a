#include "game/progression/SaveSystem.h"

#include "engine/core/Logger.h"
#include "game/progression/FileManager.h"
#include "game/progression/SkinConfig.h"

void SaveSystem::InitData() {
    eng::Logger::Info("Init data successful");
    saveData = SaveData();
    saveData.PlayerRank.rank = 1000;
    saveData.PlayerRank.score = 0;
    SkinConfig* config = SkinConfig::I();
    size_t count = config ? config->SkinInfos().size() : 0;
    eng::Logger::Info(std::to_string(count) + " skins found");
    if (!config) return;
    // Entry i describes skin i, so the flags line up with the skin values.
    for (const SkinInfo& info : config->SkinInfos()) {
        if (info.IsDefault) saveData.IDSkinSelected = static_cast<int32_t>(info.TypeSkin);
        saveData.SkinDatas.push_back(info.IsDefault);
    }
}

bool SaveSystem::IsExists() const { return FileManager::IsExists(saveFilename); }

bool SaveSystem::LoadSaveDataFromDisk(std::string* problem) {
    std::string text;
    if (!FileManager::LoadFromFile(saveFilename, text)) {
        if (problem) *problem = "the file could not be read";
        return false;
    }
    return saveData.LoadFromJson(text, problem);
}

void SaveSystem::SaveDataToDisk() {
    if (!FileManager::IsExists(saveFilename)) {
        // Nothing to keep: the move deletes the old backup, fails on the missing file and logs it,
        // and the save writes nothing.
        if (FileManager::MoveFile(saveFilename, backupSaveFilename))
            FileManager::WriteToFile(saveFilename, saveData.ToJson());
        return;
    }
    // Copy rather than move, so the main file is never missing: each write replaces its target
    // whole, and a crash between the two leaves the previous text in both.
    std::string previous;
    if (!FileManager::LoadFromFile(saveFilename, previous)) return;
    if (!FileManager::WriteToFile(backupSaveFilename, previous)) return;
    FileManager::WriteToFile(saveFilename, saveData.ToJson());
}

void SaveSystem::WriteEmptySaveFile() { FileManager::WriteToFile(saveFilename, ""); }

void SaveSystem::DeleteFile() {
    FileManager::DeleteFile(saveFilename);
    // Start-up restores a missing main file from the backup; a cleared save must leave nothing to
    // restore.
    FileManager::DeleteFile(backupSaveFilename);
    eng::Logger::Info("Clear data successful");
}
