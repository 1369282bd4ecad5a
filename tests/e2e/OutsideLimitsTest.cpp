// What comes from outside the program, met by the real program: files of any size in the data and
// content folders, remote values at and past their ranges, pictures of other formats, and servers
// that never answer. Nothing crashes, hangs or plays by a value it should have refused.
#include "fixtures/LocalHttpServer.h"
#include "fixtures/ProgramRun.h"
#include "fixtures/TempDir.h"

#include "engine/core/ReadLimits.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>

namespace fs = std::filesystem;
using nlohmann::json;

extern char** environ;

namespace {

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A file of `size` bytes that takes no room on the disk.
void Sparse(const std::string& path, uintmax_t size) {
    WriteText(path, "{");
    fs::resize_file(path, size);
}

std::string CopyContent(const TempDir& into) {
    fs::copy(fs::path(BONEFALL_BINARY).parent_path() / "content", into.path,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    return into.path;
}

std::vector<json> RoundLines(const std::string& out) {
    std::vector<json> rounds;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("{\"round\"", 0) == 0) rounds.push_back(json::parse(line));
    return rounds;
}

// How far the pelvis drops over the first 0.7 s of the fall, from the bot's trace lines: twice the
// gravity, about twice the drop, before the body meets anything.
float FirstDrop(const std::string& out) {
    std::vector<float> heights;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line) && heights.size() < 8;)
        if (line.rfind("{\"trace\"", 0) == 0) heights.push_back(json::parse(line)["at"][1].get<float>());
    return heights.size() == 8 ? heights.front() - heights.back() : 0.0f;
}

std::string RemoteConfigFile(const TempDir& dir, const std::string& physicsScale) {
    std::string path = dir.File("config.json");
    WriteText(path, json{{"TimeOffsetShowAds", "45"},
                         {"TimeOffsetShowAOA", "30"},
                         {"RateUSOffset", "0"},
                         {"PhysicsScale", physicsScale}}
                        .dump());
    return path;
}

// Names in `folder` that start with `name` and go on past it.
size_t KeptAside(const std::string& folder, const std::string& name) {
    size_t count = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string found = entry.path().filename().string();
        if (found.rfind(name + ".corrupt-", 0) == 0 || found.rfind(name + ".unreadable-", 0) == 0) ++count;
    }
    return count;
}

TEST(OutsideLimitsTest, ADataFileOverItsLimitIsSetAsideAndTheGameStarts) {
    struct Case {
        const char* name;
        uintmax_t limit;
    };
    const Case cases[] = {{"save.chop", eng::ReadLimits::kDataFile},
                          {"save.chop.bak", eng::ReadLimits::kDataFile},
                          {"prefs.json", eng::ReadLimits::kDataFile},
                          {"consent.json", eng::ReadLimits::kDataFile},
                          {"remote_config.json", eng::ReadLimits::kRemoteConfig}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir data;
        Sparse(data.File(c.name), c.limit + 1);
        ProgramResult run =
            RunProgram("--headless --data-dir " + Quoted(data.path) + " --run-seconds 1", 120);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.err.find("larger than the limit of"), std::string::npos) << run.err;
        EXPECT_EQ(KeptAside(data.path, c.name), 1u);
        // Whatever stands under the name now is the game's own, not the stranger's file.
        std::error_code ec;
        EXPECT_NE(fs::file_size(data.File(c.name), ec), c.limit + 1);
    }
}

TEST(OutsideLimitsTest, AHugeSparseSaveStartsAFreshGameWithinFourGigabytesOfAddressSpace) {
    TempDir data;
    Sparse(data.File("save.chop"), uintmax_t{6} << 30);
    // The sanitizers reserve terabytes of address space for themselves: there the limit is left out.
#if defined(__SANITIZE_ADDRESS__)
    const std::string limit;
#else
    const std::string limit = "ulimit -v 4000000; ";
#endif
    ProgramResult run = RunCommand(limit + "'" + BONEFALL_BINARY + "' --headless --data-dir " +
                                   Quoted(data.path) + " --run-seconds 1");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("larger than the limit of 4.0 MB"), std::string::npos) << run.err;
    EXPECT_EQ(json::parse(run.out)["LEVEL"], 0);
    EXPECT_EQ(KeptAside(data.path, "save.chop"), 1u);
}

TEST(OutsideLimitsTest, AContentFileOverItsLimitEndsTheProgramWithOneLine) {
    for (const char* name : {"spin.json", "sounds.json", "remote_config.json", "levels/looks.json"}) {
        SCOPED_TRACE(name);
        TempDir content, data;
        CopyContent(content);
        std::string path = (fs::path(content.path) / name).string();
        Sparse(path, eng::ReadLimits::kContentFile + 1);
        ProgramResult run = RunProgram("--headless --data-dir " + Quoted(data.path) + " --content-dir " +
                                           Quoted(content.path) + " --run-seconds 1",
                                       120);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err.rfind("bonefall: " + path + ": larger than the limit of ", 0), 0u) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
}

TEST(OutsideLimitsTest, ARewardIconTheSpriteSetLacksIsRefusedNamingTheFileAndTheEntry) {
    struct Case {
        const char* file;
        std::vector<std::string> where;  // the JSON path of the icon
        const char* entry;
    };
    const Case cases[] = {{"spin.json", {"slots", "1", "icon"}, "slots[1].icon"},
                          {"spin.json", {"iconCoin"}, "iconCoin"},
                          {"daily.json", {"days", "3", "icon"}, "days[3].icon"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        TempDir content, data;
        CopyContent(content);
        std::string path = (fs::path(content.path) / c.file).string();
        json doc = json::parse(ReadText(path));
        json* at = &doc;
        for (const std::string& key : c.where) at = at->is_array() ? &(*at)[std::stoul(key)] : &(*at)[key];
        *at = "coin_heap";
        WriteText(path, doc.dump());
        ProgramResult run = RunProgram("--headless --data-dir " + Quoted(data.path) + " --content-dir " +
                                           Quoted(content.path) + " --run-seconds 1",
                                       120);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err, "bonefall: " + path + ": " + c.entry +
                               ": no sprite named \"coin_heap\" (the game paints none of that name)\n");
    }
}

TEST(OutsideLimitsTest, AGravityPastItsRangeIsRefusedAndTheRoundIsWon) {
    TempDir data, files;
    ProgramResult run = RunProgram("--headless --autoplay 1 --seed 3 --data-dir " + Quoted(data.path) +
                                       " --remote-config " + Quoted(RemoteConfigFile(files, "3e38")),
                                   300);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<json> rounds = RoundLines(run.out);
    ASSERT_EQ(rounds.size(), 1u) << run.out;
    EXPECT_EQ(rounds[0]["result"], "GameWin");
    EXPECT_NE(run.err.find("Remote value PhysicsScale \"3e38\" is outside its range"), std::string::npos);
}

TEST(OutsideLimitsTest, ALaunchWhoseFetchFailsFallsByTheKeptConfiguration) {
    TempDir data, files;
    // The first launch fetches a doubled gravity and keeps it.
    ProgramResult first = RunProgram("--headless --autoplay 1 --trace --seed 3 --data-dir " + Quoted(data.path) +
                                         " --remote-config " + Quoted(RemoteConfigFile(files, "2")),
                                     300);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_TRUE(fs::exists(data.File("remote_config.json")));
    int port = 0;
    {
        LocalHttpServer closed;  // a port that was free, and is free again
        port = std::stoi(closed.Url().substr(std::string("http://127.0.0.1:").size()));
    }
    std::string unreachable = "HTTP://127.0.0.1:" + std::to_string(port) + "/config.json";
    ProgramResult kept = RunProgram("--headless --autoplay 1 --trace --seed 3 --data-dir " + Quoted(data.path) +
                                        " --remote-config " + unreachable,
                                    300);
    ASSERT_EQ(kept.exitCode, 0) << kept.err;
    EXPECT_NE(kept.err.find("Fetch failed for unknown reason"), std::string::npos);
    TempDir fresh;
    ProgramResult normal = RunProgram("--headless --autoplay 1 --trace --seed 3 --data-dir " + Quoted(fresh.path) +
                                          " --remote-config " + unreachable,
                                      300);
    ASSERT_EQ(normal.exitCode, 0) << normal.err;
    std::vector<json> a = RoundLines(first.out), b = RoundLines(kept.out), c = RoundLines(normal.out);
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    ASSERT_EQ(c.size(), 1u);
    // A fall about as fast as the launch that fetched, and faster than at the engine's own gravity.
    // The start of the fall tells, before the bodies' paths part: where a fall goes after its first
    // bounce, and so how long it lasts, changes with the frame the kept values land on.
    float fetchedDrop = FirstDrop(first.out), keptDrop = FirstDrop(kept.out), ownDrop = FirstDrop(normal.out);
    ASSERT_GT(ownDrop, 0.3f);
    EXPECT_NEAR(keptDrop, fetchedDrop, 0.25f * fetchedDrop);
    EXPECT_GT(keptDrop, 1.5f * ownDrop);
}

TEST(OutsideLimitsTest, ACrossPromotionPictureOfAnotherFormatIsRefusedWithAWord) {
    TempDir data, files;
    std::string bmp = files.File("promo.bmp");
    std::string bytes = "BM";
    bytes += std::string(60, '\0');
    WriteText(bmp, bytes);
    ProgramResult run = RunProgram("--headless --data-dir " + Quoted(data.path) + " --cross-promotion " +
                                       Quoted(bmp) + " https://example.com/app --run-seconds 2",
                                   120);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("a BMP picture: only PNG and JPEG pictures are shown"), std::string::npos)
        << run.err;
}

// Starts the program, waits `before`, sends SIGTERM, and gives how long it took to end after that.
double SecondsToEndAfterTerm(const std::vector<std::string>& arguments, std::chrono::milliseconds before,
                             int& exitStatus) {
    std::vector<std::string> words{BONEFALL_BINARY};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) return -1;
    posix_spawn_file_actions_destroy(&actions);
    std::this_thread::sleep_for(before);
    auto sent = std::chrono::steady_clock::now();
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    exitStatus = status;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
}

TEST(OutsideLimitsTest, ASilentServerHoldsNeitherAStopNorATimedRun) {
    LocalHttpServer server;
    server.silent = true;
    const std::string picture = server.Url("/promo.png");
    {
        // An endless run, stopped by SIGTERM while the picture's download waits on the server.
        TempDir data;
        int status = 0;
        double seconds =
            SecondsToEndAfterTerm({"--headless", "--data-dir", data.path, "--cross-promotion", picture,
                                   "https://example.com/app", "--remote-config", server.Url()},
                                  std::chrono::milliseconds(3000), status);
        EXPECT_LT(seconds, 1.0);
        EXPECT_TRUE(WIFEXITED(status)) << status;
        EXPECT_GE(server.Requests(), 1);
    }
    {
        // A timed run delivers its answers on fixed frames, but waits for a silent server only so
        // long (the picture's own timeout is ten seconds).
        TempDir data;
        auto start = std::chrono::steady_clock::now();
        ProgramResult run = RunProgram("--headless --data-dir " + Quoted(data.path) + " --cross-promotion " +
                                           picture + " https://example.com/app --run-seconds 1",
                                       120);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_LT(seconds, 8.0);
    }
}

}  // namespace
