// tools/level-sweep plays levels through the real program and fails on a round that does not end.
#include "fixtures/ProgramRun.h"
#include "fixtures/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <regex>

namespace fs = std::filesystem;

namespace {

// Runs the level-sweep tool as a shell command against the built program and judges it by exit
// code and printed text. One test matches the report's run lines and summary rows, another
// compares the output of two equal sweeps, and a parameterised suite expects failures. Each
// failing case gets its own copy of the content folder, changed by the edit function it carries,
// and --content-dir points the sweep there.
ProgramResult RunSweep(const std::string& arguments) {
    return RunCommand("'" + std::string(BONEFALL_SOURCE_DIR) + "/tools/level-sweep' --binary '" +
                      BONEFALL_BINARY + "' --jobs 4 " + arguments);
}

// The program's content with level_01 changed by `edit`.
void CopyContent(const std::string& to, void (*edit)(nlohmann::ordered_json&)) {
    fs::path from = fs::path(BONEFALL_BINARY).parent_path() / "content";
    fs::copy(from, to, fs::copy_options::recursive);
    std::string file = (fs::path(to) / "levels" / "level_01.json").string();
    // ordered_json keeps the keys in file order, so the rewritten level differs in content by the
    // edit alone.
    nlohmann::ordered_json level = nlohmann::ordered_json::parse(ReadText(file));
    edit(level);
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // sweep reads it.
    std::ofstream(file, std::ios::trunc) << level.dump(2);
}

TEST(LevelSweepTest, EveryStyleOfEveryChosenLevelIsPlayedToAWinAndSummed) {
    // A falling level and a bonus run.
    ProgramResult sweep = RunSweep("--seeds 2 --levels 0,4");
    ASSERT_EQ(sweep.exitCode, 0) << sweep.out << sweep.err;
    // The 12 runs (2 scenes, 3 styles, 2 seeds) are searched for one by one, so the order of their
    // lines does not matter.
    for (const char* scene : {"level_01", "bonus_01"})
        for (const char* style : {"hands-off", "steer", "random"})
            for (const char* seed : {"1", "2"}) {
                // A fall says how much of it the level hid; a bonus run has no fall.
                const std::string hidden = scene[0] == 'l' ? "[0-9.]+ %" : "-";
                std::regex run(std::string("(^|\\n)\\d+ +") + scene + " +" + style + " +seed " + seed +
                               " +GameWin +[0-9.]+ s +\\d+ bones +\\d+ x-rays +" + hidden +
                               " hidden +won\\n");
                EXPECT_TRUE(std::regex_search(sweep.out, run)) << scene << " " << style << " " << seed << "\n"
                                                               << sweep.out;
            }
    // 6/6 is three styles times two seeds. The row ends in two numbers here and in two dashes for
    // the bonus run, which has no fall.
    EXPECT_TRUE(std::regex_search(sweep.out, std::regex("\\n0 +level_01 +6/6 .* [0-9.]+ +[0-9.]+\\n")));
    EXPECT_TRUE(std::regex_search(sweep.out, std::regex("\\n4 +bonus_01 +6/6 .* - +-\\n")));
}

TEST(LevelSweepTest, SameSeedPlaysTheSameRunAgain) {
    ProgramResult first = RunSweep("--seeds 1 --levels 0 --styles random,steer");
    ProgramResult second = RunSweep("--seeds 1 --levels 0 --styles random,steer");
    ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
    // Comparing the whole text also covers the order of the lines, although RunSweep asks for 4
    // jobs.
    EXPECT_EQ(first.out, second.out);
}

struct FailingSweep {
    const char* name;
    void (*edit)(nlohmann::ordered_json&);
    std::string arguments;
    int exitCode;
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup and shows the case name instead of raw bytes.
void PrintTo(const FailingSweep& sweep, std::ostream* out) { *out << sweep.name; }

class LevelSweepFailureTest : public ::testing::TestWithParam<FailingSweep> {};

TEST_P(LevelSweepFailureTest, EndsNonZeroAndSaysWhy) {
    TempDir content;
    // The folder is still empty, which fs::remove requires; the recursive copy then creates it
    // again.
    fs::remove(content.path);
    CopyContent(content.path, GetParam().edit);
    ProgramResult sweep = RunSweep("--content-dir '" + content.path + "' " + GetParam().arguments);
    EXPECT_EQ(sweep.exitCode, GetParam().exitCode) << sweep.out << sweep.err;
    EXPECT_NE((sweep.out + sweep.err).find(GetParam().message), std::string::npos) << sweep.out << sweep.err;
}

// For cases that fail through their arguments: CopyContent calls edit without a null check, so it
// needs a real function.
void Unchanged(nlohmann::ordered_json&) {}

// A wide flat floor halfway down: a limp body lands on it and stays there.
void RestingFloor(nlohmann::ordered_json& level) {
    level["geometry"].push_back(
        {{"name", "Floor"}, {"shape", "box"}, {"position", {0, 20, 4}}, {"size", {30, 1, 30}}});
}

// Exit code 1 goes with runs that were played but not won in time, 2 with arguments the tool
// refuses.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelSweepFailureTest,
    ::testing::Values(
        FailingSweep{"RoundThatNeverEnds", RestingFloor, "--seeds 1 --levels 0 --styles hands-off", 1,
                     "hands-off seed 1   Timeout"},
        FailingSweep{"RoundWonTooLate", Unchanged, "--seeds 1 --levels 0 --styles steer --limit 5", 1,
                     "some runs were not won within 5 s"},
        FailingSweep{"LevelPastTheCatalogue", Unchanged, "--levels 0,99", 2, "'99' is not a catalogue level"},
        FailingSweep{"UnknownStyle", Unchanged, "--styles steer,dance", 2, "'dance' is not hands-off"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
