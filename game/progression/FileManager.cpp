/*
 * Turns each name into a path under the persistent data folder and runs one file operation on it.
 * A failure is logged with the full path and the system's message, then returned as false;
 * DeleteAllData alone reports nothing. The methods share no state, only the folder itself.
 */
#include "game/progression/FileManager.h"

#include "engine/core/Application.h"
#include "engine/core/FileUtil.h"
#include "engine/core/Logger.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

std::string FileManager::FullPath(const std::string& fileName) {
    return eng::JoinPath(eng::Application::PersistentDataPath(), fileName);
}

bool FileManager::IsExists(const std::string& fileName) {
    std::string path = FullPath(fileName);
    std::error_code ec;
    // A missing file is not an error here: it returns false with ec clear and logs nothing.
    bool exists = fs::exists(path, ec);
    if (ec) {
        eng::Logger::Error("Failed to exists file " + path + " with exception " + ec.message());
        return false;
    }
    return exists;
}

bool FileManager::DeleteFile(const std::string& fileName) {
    std::string path = FullPath(fileName);
    std::error_code ec;
    // remove leaves ec clear when there was no such file, so that case ends in true.
    fs::remove(path, ec);
    if (ec) {
        eng::Logger::Error("Failed to delete file " + path + " with exception " + ec.message());
        return false;
    }
    return true;
}

bool FileManager::WriteToFile(const std::string& fileName, const std::string& fileContents) {
    std::string path = FullPath(fileName);
    std::string error;
    if (!eng::WriteFileAtomic(path, fileContents, &error)) {
        eng::Logger::Error("Failed to write to " + path + " with exception " + error);
        return false;
    }
    return true;
}

bool FileManager::LoadFromFile(const std::string& fileName, std::string& result) {
    std::string path = FullPath(fileName);
    std::string error;
    if (!eng::ReadWholeFile(path, result, &error)) {
        // Cleared so no caller can take leftover or partial text for the file's contents.
        result.clear();
        eng::Logger::Error("Failed to read from " + path + " with exception " + error);
        return false;
    }
    return true;
}

bool FileManager::MoveFile(const std::string& fileName, const std::string& newFileName) {
    std::string from = FullPath(fileName);
    std::string to = FullPath(newFileName);
    std::error_code ec;
    if (fs::exists(to, ec) && !ec) fs::remove(to, ec);
    // Both steps share ec, so a failed check or removal skips the rename and is the error
    // reported.
    if (!ec) fs::rename(from, to, ec);
    if (ec) {
        eng::Logger::Error("Failed to move file from " + from + " to " + to + " with exception " +
                           ec.message());
        return false;
    }
    return true;
}

void FileManager::DeleteAllData() {
    std::error_code ec;
    fs::directory_iterator it(eng::Application::PersistentDataPath(), ec);
    if (ec) return;
    // Collect first: removing entries while iterating leaves the iteration unspecified.
    std::vector<fs::path> entries;
    for (const fs::directory_entry& entry : it) entries.push_back(entry.path());
    for (const fs::path& path : entries) {
        // Each entry has its own error code, so one that cannot be removed does not stop the rest.
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
}
