#include "fixtures/ProgramRun.h"
#include "fixtures/TempDir.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

int CountLines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

TEST(CommandLineTest, HeadlessRunPrintsTheStateLineAndCreatesTheSave) {
    TempDir data;
    ProgramResult run = RunProgram("--headless --data-dir '" + data.path + "' --run-seconds 1");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(CountLines(run.out), 1) << run.out;
    EXPECT_EQ(run.out,
              "{\"state\":\"Lobby\",\"LEVEL\":0,\"MONEY\":0,\"panels\":[\"PanelHome\"],\"timeScale\":1}\n");
    EXPECT_FALSE(ReadText(data.File("save.chop")).empty());
}

TEST(CommandLineTest, SecondRunReadsTheSavedLevelAndCoins) {
    TempDir data;
    ASSERT_EQ(RunProgram("--headless --data-dir '" + data.path + "' --run-seconds 0.5").exitCode, 0);
    nlohmann::ordered_json save = nlohmann::ordered_json::parse(ReadText(data.File("save.chop")));
    save["Level"] = 7;
    save["Gem"] = 5000000000LL;  // past 32 bits
    {
        std::ofstream file(data.File("save.chop"), std::ios::binary | std::ios::trunc);
        file << save.dump();
    }
    ProgramResult run = RunProgram("--headless --data-dir '" + data.path + "' --run-seconds 0.5");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    nlohmann::json line = nlohmann::json::parse(run.out);
    EXPECT_EQ(line["LEVEL"], 7);
    EXPECT_EQ(line["MONEY"], 5000000000LL);
}

struct BadInvocation {
    const char* name;
    std::string arguments;
    const char* messageFragment;
};

class CommandLineErrorTest : public ::testing::TestWithParam<BadInvocation> {};

TEST_P(CommandLineErrorTest, EndsWithOneLineAndExitCodeTwo) {
    ProgramResult run = RunProgram(GetParam().arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(CountLines(run.err), 1) << run.err;
    EXPECT_NE(run.err.find(GetParam().messageFragment), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineErrorTest,
    ::testing::Values(
        BadInvocation{"UnknownFlag", "--headless --fly-away", "fly-away"},
        BadInvocation{"MissingDataFolder", "--headless --data-dir /nonexistent/bonefall --run-seconds 1",
                      "does not exist"},
        BadInvocation{"DataFolderIsAFile", "--headless --data-dir /etc/hostname --run-seconds 1",
                      "not a folder"},
        BadInvocation{"UnwritableDataFolder", "--headless --data-dir /proc --run-seconds 1", "not writable"},
        BadInvocation{"NegativeSeconds", "--headless --run-seconds -3", "run-seconds"},
        BadInvocation{"NoWindowYet", "--run-seconds 1", "no game window"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
