/*
 * Gets a record into the save system when the main file can't supply one. ReplaceBadMain and
 * StartWithoutMain both try the backup first and go on to StartFresh when it is not valid. Moving
 * an unusable file aside comes before any write to its name. A restored record is mended before it
 * is written out, so memory and file agree.
 */
#include "game/progression/SaveRecovery.h"

#include "engine/core/Logger.h"
#include "game/progression/FileManager.h"
#include "game/progression/SaveLimits.h"
#include "game/progression/SaveSystem.h"
#include "game/progression/SkinConfig.h"

#include <cstdio>
#include <ctime>

namespace {

// Bad covers a file that can't be read as well as one with invalid text. Empty is separate because
// such a file has nothing worth keeping aside.
enum class BackupState { Missing, Empty, Bad, Valid };

// Reads the backup into `record` when it is valid.
BackupState ReadBackup(const SaveSystem& system, SaveData& record) {
    if (!FileManager::IsExists(system.backupSaveFilename)) return BackupState::Missing;
    std::string text;
    if (!FileManager::LoadFromFile(system.backupSaveFilename, text)) return BackupState::Bad;
    if (text.empty()) return BackupState::Empty;
    return record.LoadFromJson(text) ? BackupState::Valid : BackupState::Bad;
}

// Loads the valid backup and writes it as the main file; the backup itself is left alone.
bool RestoreFromBackup(SaveSystem& system) {
    // Keys that the backup lacks keep the values the system holds now, because the copy starts
    // from them.
    SaveData restored = system.saveData;
    if (ReadBackup(system, restored) != BackupState::Valid) return false;
    system.saveData = std::move(restored);
    SaveRecovery::MakePlayable(system.saveData);
    // Written directly, not through SaveDataToDisk, whose backup step would touch the backup that
    // was just read.
    FileManager::WriteToFile(system.saveFilename, system.saveData.ToJson());
    return true;
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    // tm_year counts from 1900 and tm_mon from 0, hence the offsets. Zero padding makes the names
    // sort by time.
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

}  // namespace

void SaveRecovery::MakePlayable(SaveData& record) {
    // With no catalogue loaded, an empty list is used: numbers are still clamped, but no default
    // skin can be unlocked.
    static const std::vector<SkinInfo> kNoCatalogue;
    SkinConfig* config = SkinConfig::I();
    for (const std::string& change :
         SaveLimits::MakePlayable(record, config ? config->SkinInfos() : kNoCatalogue))
        eng::Logger::Warning("Save record mended: " + change);
}

std::string SaveRecovery::KeepAside(const std::string& fileName) {
    std::string base = fileName + ".corrupt-" + UtcStamp();
    std::string aside = base;
    // The stamp is only exact to the second, so files kept within the same second become base,
    // base-1, base-2 and so on.
    for (int n = 1; FileManager::IsExists(aside); ++n) aside = base + "-" + std::to_string(n);
    return FileManager::MoveFile(fileName, aside) ? aside : std::string();
}

void SaveRecovery::ReplaceBadMain(SaveSystem& system, const std::string& problem) {
    // Has to happen before the restore, which writes a new file under the same name.
    std::string aside = KeepAside(system.saveFilename);
    eng::Logger::Error("Save file " + FileManager::FullPath(system.saveFilename) + " is unusable (" +
                       problem + "); " +
                       (aside.empty() ? std::string("it could not be kept aside")
                                      : "kept it as " + FileManager::FullPath(aside)));
    if (RestoreFromBackup(system)) {
        eng::Logger::Warning("Progress restored from " + FileManager::FullPath(system.backupSaveFilename));
        return;
    }
    StartFresh(system);
}

void SaveRecovery::StartWithoutMain(SaveSystem& system) {
    if (RestoreFromBackup(system)) {
        eng::Logger::Warning("Save file " + FileManager::FullPath(system.saveFilename) +
                             " is missing; restored it from " +
                             FileManager::FullPath(system.backupSaveFilename));
        return;
    }
    StartFresh(system);
}

void SaveRecovery::StartFresh(SaveSystem& system) {
    SaveData ignored;
    // Only the state matters here; the record is a throwaway target for the parse. The check
    // precedes the writes below because their backup step replaces the backup's content.
    if (ReadBackup(system, ignored) == BackupState::Bad) {
        std::string aside = KeepAside(system.backupSaveFilename);
        if (!aside.empty())
            eng::Logger::Error("Backup file " + FileManager::FullPath(system.backupSaveFilename) +
                               " is unusable; kept it as " + FileManager::FullPath(aside));
    }
    // The empty main file gives the save's backup step a file to copy, so the backup starts empty.
    system.InitData();
    system.WriteEmptySaveFile();
    system.SaveDataToDisk();
}
