/*
 * Checks saved preferences, the random generator and the opening of web addresses. Preference
 * tests give a runtime a temporary folder, change values through the static calls, then open the
 * same folder again with a second runtime or a separate store, so what they read comes from
 * prefs.json. Damaged or unusual files are put in place before the runtime is made, because it
 * loads preferences as it starts. For the same reason captured log messages are cleared just
 * before that.
 */
#include "fixtures/TempDir.h"

#include "engine/core/Application.h"
#include "engine/core/FileUtil.h"
#include "engine/core/Logger.h"
#include "engine/core/Prefs.h"
#include "engine/core/Runtime.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// The folder must outlive the runtime, which writes there on shutdown; callers declare it first so
// that it is destroyed last.
eng::RuntimeOptions InFolder(const TempDir& dir) {
    eng::RuntimeOptions options;
    options.persistentDataPath = dir.path;
    return options;
}

TEST(PrefsTest, ValuesSurviveARestartOnlyOnceSaved) {
    TempDir dir;
    {
        eng::Runtime runtime(InFolder(dir));
        eng::Prefs::SetInt("IS_RATE", 1);
        eng::Prefs::SetFloat("TimeShowAds", 12.5f);
        eng::Prefs::SetString("Name", "ana");
        EXPECT_TRUE(eng::Prefs::Save());
        // Changed after the explicit save: a new key and a deletion, so both kinds of late change
        // are checked.
        eng::Prefs::SetInt("Unsaved", 3);
        eng::Prefs::DeleteKey("Name");
        // The runtime saves what is left when it shuts down.
    }
    eng::Runtime runtime(InFolder(dir));
    EXPECT_EQ(eng::Prefs::GetInt("IS_RATE"), 1);
    EXPECT_FLOAT_EQ(eng::Prefs::GetFloat("TimeShowAds"), 12.5f);
    EXPECT_EQ(eng::Prefs::GetInt("Unsaved"), 3);
    EXPECT_FALSE(eng::Prefs::HasKey("Name"));
    EXPECT_EQ(eng::Prefs::GetString("Name", "none"), "none");
}

TEST(PrefsTest, AKeyReadAsAnotherTypeGivesTheDefault) {
    TempDir dir;
    eng::Runtime runtime(InFolder(dir));
    eng::Prefs::SetString("HasRated", "yes");
    // The caller's default comes back and the stored string stays, so the key still counts as
    // present.
    EXPECT_EQ(eng::Prefs::GetInt("HasRated", -1), -1);
    EXPECT_TRUE(eng::Prefs::HasKey("HasRated"));
    // Written as a bare 2, the value could be taken for an integer when read back.
    eng::Prefs::SetFloat("F", 2.0f);
    eng::Prefs::Save();
    eng::PrefsStore reopened;
    reopened.Open(dir.File("prefs.json"));
    EXPECT_FLOAT_EQ(reopened.GetFloat("F"), 2.0f) << "a whole float stays a float across a save";
}

TEST(PrefsTest, UnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
    TempDir dir;
    // The JSON breaks off after a comma, so it cannot be parsed.
    ASSERT_TRUE(eng::WriteFileAtomic(dir.File("prefs.json"), "{\"IS_RATE\": 1,"));
    eng::Logger::ClearCapture();
    eng::Runtime runtime(InFolder(dir));
    EXPECT_FALSE(eng::Prefs::HasKey("IS_RATE"));
    EXPECT_TRUE(eng::Logger::Contains(eng::LogType::Error, "prefs.json"));
    int aside = 0;
    // Finding the prefix at position 0 means the name starts with it; what follows the prefix is
    // left open.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path))
        if (entry.path().filename().string().rfind("prefs.json.unreadable-", 0) == 0) ++aside;
    EXPECT_EQ(aside, 1);
}

// 4294967297 is 2^32 + 1 and would narrow to 1 in 32 bits, -2147483649 is one below the smallest
// int, and 1e39 exceeds the largest float. The two int limits themselves must load, and a bad
// entry must not cost the good ones beside it.
TEST(PrefsTest, NumbersThatFitNoPreferenceAreSkippedNotNarrowed) {
    TempDir dir;
    ASSERT_TRUE(eng::WriteFileAtomic(dir.File("prefs.json"),
                                     R"({"IS_RATE": 4294967297, "Low": -2147483649, "Huge": 1e39,)"
                                     R"( "Edge": 2147483647, "Neg": -2147483648, "F": -3.0e38, "S": "x"})"));
    eng::Logger::ClearCapture();
    eng::Runtime runtime(InFolder(dir));
    for (const char* key : {"IS_RATE", "Low", "Huge"}) {
        EXPECT_FALSE(eng::Prefs::HasKey(key)) << key;
        EXPECT_TRUE(eng::Logger::Contains(eng::LogType::Warning, std::string("Preference ") + key)) << key;
    }
    EXPECT_EQ(eng::Prefs::GetInt("IS_RATE", 0), 0) << "never read as 1, which means rated";
    EXPECT_EQ(eng::Prefs::GetInt("Edge"), 2147483647);
    EXPECT_EQ(eng::Prefs::GetInt("Neg"), -2147483648);
    EXPECT_FLOAT_EQ(eng::Prefs::GetFloat("F"), -3.0e38f);
    EXPECT_EQ(eng::Prefs::GetString("S"), "x");
}

TEST(PrefsTest, APipeOrFolderInPlaceOfTheFileIsKeptAsideWithoutBlocking) {
    for (bool pipe : {true, false}) {
        SCOPED_TRACE(pipe ? "pipe" : "folder");
        TempDir dir;
        // Opening a pipe for reading normally waits for a writer. None exists here, so a plain
        // open would hang the test.
        if (pipe)
            ASSERT_EQ(::mkfifo(dir.File("prefs.json").c_str(), 0644), 0);
        else
            std::filesystem::create_directory(dir.File("prefs.json"));
        eng::Logger::ClearCapture();
        {
            eng::Runtime runtime(InFolder(dir));
            EXPECT_TRUE(eng::Logger::Contains(eng::LogType::Error, "prefs.json"));
            // Not saved explicitly: leaving the block shuts the runtime down, which writes the
            // file that is reopened below.
            eng::Prefs::SetInt("IS_RATE", 1);
        }
        eng::PrefsStore reopened;
        reopened.Open(dir.File("prefs.json"));
        EXPECT_EQ(reopened.GetInt("IS_RATE"), 1) << "a real file took its place";
    }
}

TEST(RandomTest, SameSeedSameSequenceAndRangesHoldTheirBounds) {
    eng::Rng a(42), b(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.NextUInt(), b.NextUInt());

    eng::Rng rng(7);
    bool sawLow = false, sawHigh = false;
    // With 2000 draws from four values both ends are practically certain to turn up, and the fixed
    // seed makes the outcome repeatable.
    for (int i = 0; i < 2000; ++i) {
        int v = rng.Range(0, 4);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4) << "the integer range excludes its upper bound";
        sawLow |= v == 0;
        sawHigh |= v == 3;
        float f = rng.Range(-2.0f, 2.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 2.0f);
        glm::vec3 p = rng.InsideUnitSphere();
        ASSERT_LE(p.x * p.x + p.y * p.y + p.z * p.z, 1.0f);
        glm::vec2 c = rng.InsideUnitCircle();
        ASSERT_LE(c.x * c.x + c.y * c.y, 1.0f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // An empty or reversed range returns its first argument.
    EXPECT_EQ(rng.Range(5, 5), 5);
    EXPECT_EQ(rng.Range(5, 2), 5);
}

TEST(ApplicationTest, OpeningAnAddressReachesThePlatformHook) {
    eng::Runtime runtime;
    std::string opened;
    runtime.GetApp().openUrl = [&](const std::string& url) { opened = url; };
    eng::Application::OpenURL("https://play.google.com/store/apps/details?id=bonefall");
    EXPECT_EQ(opened, "https://play.google.com/store/apps/details?id=bonefall");
    ASSERT_EQ(eng::Application::OpenedUrls().size(), 1u);
}

// Covers other schemes, an address without a host, one with a space, and text with no scheme at
// all. The scheme is matched regardless of case, and the accepted address reaches the hook
// unchanged.
TEST(ApplicationTest, OnlyHttpAndHttpsAddressesAreEverOpened) {
    eng::Runtime runtime;
    std::vector<std::string> opened;
    runtime.GetApp().openUrl = [&](const std::string& url) { opened.push_back(url); };
    for (const char* refused :
         {"market://details?id=bonefall", "file:///etc/passwd", "javascript:alert(1)", "ftp://example.com/x",
          "https://", "http:// spaced.example", "/usr/bin/xterm", "-e xterm"})
        eng::Application::OpenURL(refused);
    // The message is evaluated just on failure, when the list has an element for front() to
    // return.
    EXPECT_TRUE(opened.empty()) << opened.front();
    eng::Application::OpenURL("HTTP://Example.com/promo");
    EXPECT_EQ(opened, std::vector<std::string>{"HTTP://Example.com/promo"});
}

}  // namespace
