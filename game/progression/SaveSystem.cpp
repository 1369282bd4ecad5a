#include "game/progression/SaveSystem.h"

#include "engine/core/Logger.h"
#include "game/progression/FileManager.h"
#include "game/progression/SaveRecovery.h"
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
    if (_cleared) {
        // The player's progress was deleted on purpose: the next start begins afresh.
        eng::Logger::Info("Save skipped: the save data was cleared");
        return;
    }
    // The backup takes the main file's text only when that text is a save (or the empty file of a
    // first start). A main file that vanished or went bad leaves the backup alone: it may now be the
    // last good copy. Each write replaces its target whole, so a crash between the two leaves the
    // previous text in both.
    std::string previous;
    if (!FileManager::IsExists(saveFilename)) {
        eng::Logger::Warning("Save file " + FileManager::FullPath(saveFilename) +
                             " went missing; writing it again and keeping the backup");
    } else if (!FileManager::LoadFromFile(saveFilename, previous) ||
               (!previous.empty() && !SaveData().LoadFromJson(previous))) {
        // Whatever took its place is not ours to destroy either.
        std::string aside = SaveRecovery::KeepAside(saveFilename);
        eng::Logger::Warning(
            "Save file " + FileManager::FullPath(saveFilename) + " held no valid save; keeping the backup" +
            (aside.empty() ? std::string() : ", and the file as " + FileManager::FullPath(aside)));
    } else if (!FileManager::WriteToFile(backupSaveFilename, previous)) {
        // Replacing the main file now would leave no copy of its text.
        return;
    }
    FileManager::WriteToFile(saveFilename, saveData.ToJson());
}

void SaveSystem::WriteEmptySaveFile() { FileManager::WriteToFile(saveFilename, ""); }

void SaveSystem::DeleteFile() {
    _cleared = true;
    FileManager::DeleteFile(saveFilename);
    // Start-up restores a missing main file from the backup; a cleared save must leave nothing to
    // restore.
    FileManager::DeleteFile(backupSaveFilename);
    eng::Logger::Info("Clear data successful");
}
