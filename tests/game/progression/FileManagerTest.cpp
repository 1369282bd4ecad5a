/*
 * Exercises the static file operations on names relative to the runtime's data folder, covering
 * success and failure. The fixture gives each test its own folder and a runtime pointing at it,
 * then checks the disk directly, so a mistake in one operation is not hidden by another. Failures
 * are expected to come back as false with a logged error, not as exceptions.
 */
#include "game/progression/FileManager.h"

#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "fixtures/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;

namespace {

class FileManagerTest : public ::testing::Test {
protected:
    FileManagerTest() : runtime(Options(dir)) { eng::Logger::ClearCapture(); }
    // Static because it runs in the constructor's initializer list, before the fixture is
    // complete.
    static eng::RuntimeOptions Options(const TempDir& dir) {
        eng::RuntimeOptions options;
        options.persistentDataPath = dir.path;
        return options;
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(dir.File(name), std::ios::binary) << text;
    }
    std::string Read(const std::string& name) {
        std::ifstream file(dir.File(name), std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    bool Logged(const std::string& message) { return eng::Logger::Contains(eng::LogType::Error, message); }

    // Must stay above the runtime: members are built in declaration order and destroyed in
    // reverse, so the folder exists before its path is used and outlives the runtime.
    TempDir dir;
    eng::Runtime runtime;
};

TEST_F(FileManagerTest, OperationsWorkOnNamesInTheDataFolder) {
    EXPECT_TRUE(FileManager::WriteToFile("a.txt", "a longer first text"));
    // The second text is shorter than the first, so leftover characters would show if the file
    // were not cut.
    EXPECT_TRUE(FileManager::WriteToFile("a.txt", "short"));
    EXPECT_EQ(Read("a.txt"), "short") << "a write replaces the whole file";
    EXPECT_TRUE(FileManager::IsExists("a.txt"));
    std::string text;
    EXPECT_TRUE(FileManager::LoadFromFile("a.txt", text));
    EXPECT_EQ(text, "short");

    // The destination already exists, which makes this a replacing move and not a plain rename.
    Write("b.txt", "old b");
    EXPECT_TRUE(FileManager::MoveFile("a.txt", "b.txt"));
    EXPECT_FALSE(FileManager::IsExists("a.txt"));
    EXPECT_EQ(Read("b.txt"), "short");

    EXPECT_TRUE(FileManager::DeleteFile("b.txt"));
    EXPECT_FALSE(FileManager::IsExists("b.txt"));
    EXPECT_TRUE(FileManager::DeleteFile("b.txt")) << "deleting a missing file succeeds";
    EXPECT_EQ(eng::Logger::Count(eng::LogType::Error), 0);
    EXPECT_TRUE(fs::is_empty(dir.path)) << "no temporary file is left behind";
}

TEST_F(FileManagerTest, FailuresReportFalseAndLogTheFullPathsAndTheReason) {
    std::string missing = dir.File("missing.txt");

    EXPECT_FALSE(FileManager::WriteToFile("no-folder/a.txt", "x"));
    EXPECT_TRUE(
        Logged("Failed to write to " + dir.File("no-folder/a.txt") + " with exception cannot create"));

    // A failed read must also empty the output, so a caller that ignores the result does not go on
    // with old text.
    std::string result = "stale";
    EXPECT_FALSE(FileManager::LoadFromFile("missing.txt", result));
    EXPECT_EQ(result, "");
    EXPECT_TRUE(Logged("Failed to read from " + missing + " with exception cannot open: No such file"));

    Write("dest.txt", "previous");
    EXPECT_FALSE(FileManager::MoveFile("missing.txt", "dest.txt"));
    EXPECT_FALSE(fs::exists(dir.File("dest.txt"))) << "the destination goes first, even when the move fails";
    EXPECT_TRUE(Logged("Failed to move file from " + missing + " to " + dir.File("dest.txt") +
                       " with exception No such file"));

    // A folder that still has something in it cannot be removed by a plain delete, which gives a
    // failure without relying on file permissions.
    fs::create_directories(dir.File("full/inner"));
    EXPECT_FALSE(FileManager::DeleteFile("full"));
    EXPECT_TRUE(Logged("Failed to delete file " + dir.File("full") + " with exception "));

    std::string tooLong(300, 'n');  // longer than any file name may be
    EXPECT_FALSE(FileManager::IsExists(tooLong));
    EXPECT_TRUE(Logged("Failed to exists file " + dir.File(tooLong) + " with exception File name too long"));
}

TEST_F(FileManagerTest, DeleteAllDataEmptiesTheFolderButKeepsIt) {
    Write("a.txt", "a");
    // Nested folders show that clearing goes all the way down and does not stop at top-level
    // files.
    fs::create_directories(dir.File("sub/deeper"));
    Write("sub/deeper/b.txt", "b");
    FileManager::DeleteAllData();
    EXPECT_TRUE(fs::is_directory(dir.path));
    EXPECT_TRUE(fs::is_empty(dir.path));
}

}  // namespace
