#pragma once
// File operations on names relative to the persistent data folder. Each one catches its own errors,
// logs them and reports failure as false, so a bad disk never stops the game.
#include <string>

class FileManager {
public:
    static bool IsExists(const std::string& fileName);
    // Deleting a file that is not there succeeds.
    static bool DeleteFile(const std::string& fileName);
    // Whole-file write through a temporary file and a rename: the target holds the old or the new
    // text, never part of it.
    static bool WriteToFile(const std::string& fileName, const std::string& fileContents);
    // On failure `result` is empty.
    static bool LoadFromFile(const std::string& fileName, std::string& result);
    // Deletes the destination first, then renames the source to it.
    static bool MoveFile(const std::string& fileName, const std::string& newFileName);
    // Empties the data folder (files and subfolders). Errors are ignored.
    static void DeleteAllData();

    static std::string FullPath(const std::string& fileName);
};
