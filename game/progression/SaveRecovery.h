#pragma once
// Start-up paths for a save file pair that a crash or a bad disk left in an unexpected state. A file
// that can't be used is never overwritten: it is renamed aside first, so nothing is lost for good.
#include <string>

class SaveData;
class SaveSystem;

class SaveRecovery {
public:
    // The main file exists but holds no valid record (`problem` says why): keep it aside, then load
    // the backup if it is valid and rewrite the main file from it, or else start fresh.
    static void ReplaceBadMain(SaveSystem& system, const std::string& problem);
    // The main file is missing: restore it from a valid backup (the app ended in the middle of a
    // save), or else start as on the very first launch.
    static void StartWithoutMain(SaveSystem& system);
    // The first-launch sequence; a backup that still holds text is kept aside before it is emptied.
    static void StartFresh(SaveSystem& system);
    // Renames the file to a name of its own beside it; returns that name, or empty on failure.
    static std::string KeepAside(const std::string& fileName);
    // Brings a loaded record within the saved ranges and the catalogue (see SaveLimits), logging
    // each change.
    static void MakePlayable(SaveData& record);
};
