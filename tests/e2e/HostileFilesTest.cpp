// Files a player, a bad disk or a stranger left in the data or content folder, met by the real
// program at start-up and through a real round: progress is never lost and nothing crashes.
#include "fixtures/ProgramRun.h"
#include "fixtures/TempDir.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Plants damaged, extreme or out-of-place files in a throwaway data folder, sometimes beside an
// edited copy of the content folder, then runs the program headless on it. Each test checks the
// exit code, then what the program said on its error stream, printed as its first JSON line or
// left in the folder. The order matters: files are planted before the run, and the save is read
// back only after it, because the program writes the same file. Files are written in binary so
// that they can later be compared byte for byte. Tests share no state, as each has its own
// folders.
void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Single quotes keep a path with spaces as one argument; the path must hold no single quote
// itself.
std::string Quoted(const std::string& path) { return "'" + path + "'"; }

// Names in the folder that start with `prefix`.
std::vector<std::string> NamesStartingWith(const std::string& folder, const std::string& prefix) {
    // Directory order is unspecified, so callers check the count before they use an entry.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        // Searching back from position 0 can match only at the start, so "save.chop.bak.corrupt-1"
        // is not counted under "save.chop.corrupt-".
        if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    return names;
}

// Without a newline, find gives npos and the whole output is parsed; empty output makes the parse
// throw, which fails the test.
json FirstLine(const std::string& out) { return json::parse(out.substr(0, out.find('\n'))); }

TEST(HostileFilesTest, ASaveWithNoneOfTheKeysIsSetAsideAndTheBackupIsPlayed) {
    TempDir data;
    // An empty object is valid JSON, so this reaches the check for known keys and not a parse
    // error.
    WriteText(data.File("save.chop"), "{}\n");
    WriteText(data.File("save.chop.bak"), R"({"Level":6,"Gem":400})");
    ProgramResult run =
        RunProgram("--headless --data-dir " + Quoted(data.path) + " --autoplay 1 --cheat win --seed 1", 600);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("holds none of the save's keys"), std::string::npos) << run.err;

    json round = FirstLine(run.out);
    EXPECT_EQ(round["level"], 6) << "the round is the backup's level";
    EXPECT_EQ(round["result"], "GameWin");

    json save = json::parse(ReadText(data.File("save.chop")));
    // The backup's level 6 plus the one cheated win.
    EXPECT_EQ(save["Level"], 7);
    // The win may pay coins on top of the backup's 400, so only a lower bound holds.
    EXPECT_GE(save["Gem"].get<int64_t>(), 400);
    // Neither planted file mentions skins, so these values are defaults the program filled in.
    EXPECT_EQ(save["SkinDatas"][0], true) << "the skin every player starts with is owned";
    EXPECT_EQ(save["IDSkinSelected"], 0) << "and worn";
    json backup = json::parse(ReadText(data.File("save.chop.bak")));
    // Either 6 or 7 passes here: the test does not fix whether the backup was taken before or
    // after the win.
    EXPECT_GE(backup["Level"].get<int>(), 6) << "the backup still holds real progress";

    std::vector<std::string> aside = NamesStartingWith(data.path, "save.chop.corrupt-");
    // Must stop the test on failure, since the next line reads the first entry.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadText(data.File(aside[0])), "{}\n");
}

// Numbers at the ends of their types, through the screens and sums that use them.
TEST(HostileFilesTest, SavedNumbersAtTheirLimitsAreBoundedAndRoundsStillPlay) {
    // EXPECT_EQ takes its arguments by reference, so the lambda that uses this constant has to
    // capture it.
    const int64_t kMaxMoney = INT64_MAX;
    // One planted save, the arguments to run it with, and a check on the save afterwards. The
    // first output line is a state line for the --run-seconds case and a round line for the
    // --autoplay cases.
    struct Case {
        const char* name;
        std::string save;
        std::string arguments;
        std::function<void(const json& save, const json& firstLine)> check;
    };
    const Case cases[] = {
        {"level at the int limit on the home screen", R"({"Level":2147483647})", "--run-seconds 8 --ads none",
         [](const json&, const json& state) {
             EXPECT_EQ(state["LEVEL"], 999999999);
             EXPECT_EQ(state["state"], "Lobby");
             EXPECT_EQ(state["panels"].size(), 1u) << "its home screen is up";
         }},
        {"a win one level below the int limit", R"({"Level":2147483646})", "--autoplay 1 --cheat win",
         [](const json& save, const json& round) {
             EXPECT_EQ(round["result"], "GameWin");
             // 2147483646 is cut to 999999999; the win would make it 1000000000, one past the
             // range, so the level stays where it is.
             EXPECT_EQ(save["Level"], 999999999) << "the last level a save holds is played again";
         }},
        {"coins, versus level, rank and score at the top",
         R"({"Gem":9223372036854775807,"PVPLevel":2147483647,"PlayerRank":{"rank":2147483647,"score":2147483647}})",
         "--autoplay 1 --seed 3",
         [kMaxMoney](const json& save, const json& round) {
             EXPECT_EQ(round["result"], "GameWin");
             // Shows that coins really were paid, so the unchanged balance below comes from
             // stopping at the limit and not from a round that earned nothing.
             EXPECT_GT(round["moneyCollect"].get<int64_t>(), 0) << "a paid win";
             EXPECT_EQ(save["Gem"], kMaxMoney) << "the balance stops at its limit";
             EXPECT_EQ(save["PVPLevel"], 999999999);
             // A better rank is a smaller number: the planted value is cut to 999999999 and the
             // win brings it below that.
             EXPECT_LT(save["PlayerRank"]["rank"].get<int>(), 999999999) << "the player climbed";
             EXPECT_EQ(save["PlayerRank"]["score"], 999999999);
         }},
        {"rank and score at the bottom", R"({"PlayerRank":{"rank":-2147483648,"score":-2147483648}})",
         "--autoplay 1 --seed 3",
         [](const json& save, const json& round) {
             EXPECT_EQ(round["result"], "GameWin");
             // The rank starts cut to the lowest saved value, so a win cannot lower it further,
             // while the score still has room to rise.
             EXPECT_EQ(save["PlayerRank"]["rank"], -999999999) << "the climb stops at the saved range";
             EXPECT_GT(save["PlayerRank"]["score"].get<int>(), -999999999);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each case keeps one case's save and backup out of the next.
        TempDir data;
        WriteText(data.File("save.chop"), c.save);
        ProgramResult run = RunProgram("--headless --data-dir " + Quoted(data.path) + " " + c.arguments, 600);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        // Each case plants at least one number beyond 999999999 in size, so the mending message is
        // due in all of them.
        EXPECT_NE(run.err.find("Save record mended"), std::string::npos) << run.err;
        c.check(json::parse(ReadText(data.File("save.chop"))), FirstLine(run.out));
    }
}

TEST(HostileFilesTest, AuthoredCoinsAtTheIntLimitStopTheRoundTotalThere) {
    TempDir content, data;
    // The content the program finds beside itself, with every bone worth the most a coin count holds.
    fs::copy(fs::path(BONEFALL_BINARY).parent_path() / "content", content.path,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    json config = json::parse(ReadText(content.File("game_config.json")));
    // The loop variable refers into the config, so the assignment changes the document that is
    // written out next.
    for (auto& [bone, coins] : config["moneyByBone"].items()) coins = 2147483647;
    WriteText(content.File("game_config.json"), config.dump());

    ProgramResult run = RunProgram("--headless --data-dir " + Quoted(data.path) + " --content-dir " +
                                       Quoted(content.path) + " --autoplay 1 --seed 3",
                                   600);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    json round = FirstLine(run.out);
    EXPECT_EQ(round["result"], "GameWin");
    // Two breaks already sum to 4294967294, past a 32-bit int. Without a second break the total
    // would equal the limit with no addition put to the test.
    EXPECT_GT(round["breaks"].size(), 1u) << "several breaks, each worth the limit";
    EXPECT_EQ(round["moneyCollect"], 2147483647);
    EXPECT_EQ(round["paid"], 2147483647);
}

TEST(HostileFilesTest, ABadSkyStopsTheGameWithOneLineNamingTheFileAndTheEntry) {
    TempDir content, data;
    fs::copy(fs::path(BONEFALL_BINARY).parent_path() / "content", content.path,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // Built from the same content path that is passed on the command line, because the expected
    // message repeats this path exactly.
    std::string looksFile = (fs::path(content.path) / "levels" / "looks.json").string();
    json looks = json::parse(ReadText(looksFile));
    // Relies on this sky's fog.start being 10 or more, which makes the range empty or reversed.
    looks["skies"]["yard_dusk"]["fog"]["end"] = 10;
    WriteText(looksFile, looks.dump());
    ProgramResult run = RunProgram("--headless --data-dir " + Quoted(data.path) + " --content-dir " +
                                       Quoted(content.path) + " --run-seconds 1",
                                   120);
    EXPECT_EQ(run.exitCode, 2);
    // Compares the whole error output, so even one extra line fails.
    EXPECT_EQ(run.err,
              "bonefall: " + looksFile + ": skies.yard_dusk.fog.end: must be greater than fog.start\n");
}

TEST(HostileFilesTest, PipesInPlaceOfTheSaveAndPreferencesNeitherBlockNorStopTheGame) {
    TempDir data;
    // Opening a pipe to read normally waits for a writer, and none ever comes here, so a plain
    // open of any of these names would hang.
    for (const char* name : {"save.chop", "save.chop.bak", "prefs.json"})
        ASSERT_EQ(::mkfifo(data.File(name).c_str(), 0644), 0) << name;
    ProgramResult run = RunProgram("--headless --data-dir " + Quoted(data.path) + " --run-seconds 1", 120);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("not a regular file"), std::string::npos) << run.err;

    json save = json::parse(ReadText(data.File("save.chop")));
    EXPECT_EQ(save["Level"], 0) << "a fresh save";
    // The names now belong to ordinary files; the pipes were moved aside under the names counted
    // below.
    EXPECT_TRUE(fs::is_regular_file(data.File("save.chop")));
    EXPECT_TRUE(fs::is_regular_file(data.File("save.chop.bak")));
    EXPECT_EQ(NamesStartingWith(data.path, "save.chop.corrupt-").size(), 1u);
    EXPECT_EQ(NamesStartingWith(data.path, "save.chop.bak.corrupt-").size(), 1u);
    // Preferences are set aside with a different suffix from the save and its backup.
    EXPECT_EQ(NamesStartingWith(data.path, "prefs.json.unreadable-").size(), 1u);
}

}  // namespace
