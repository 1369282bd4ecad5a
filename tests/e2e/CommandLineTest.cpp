/*
 * Runs the built program as a user would and judges it by its exit code, its two output streams
 * and the save file it leaves. Good runs print JSON on stdout; refused flags and windows that
 * cannot open must give one line on stderr, nothing on stdout and exit code 2. Tables of cases
 * feed the two parameterized tests, which go through RunProgram. The last test needs a live
 * process to signal, so it starts one with StartProgram and must collect it with WaitForEnd before
 * reading its output.
 */
#include "fixtures/ProgramRun.h"
#include "fixtures/TempDir.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <spawn.h>
#include <sstream>
#include <thread>
#include <vector>

// POSIX leaves the declaration of this variable to the program. StartProgram passes it on so that
// the child gets the same environment as the test.
extern char** environ;

namespace {

// Counts newline characters, not pieces of text: "a\nb" gives 1 and an unfinished line gives 0. A
// check for exactly one line therefore also demands that the line is ended.
int CountLines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

TEST(CommandLineTest, HeadlessRunPrintsTheStateLineAndCreatesTheSave) {
    TempDir data;
    // With --ads none the consent form stays away and the clock runs at 1; the next test leaves
    // the flag out and gets both the form and a time scale of 0.
    ProgramResult run = RunProgram("--headless --data-dir '" + data.path + "' --run-seconds 1 --ads none");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(CountLines(run.out), 1) << run.out;
    // A first start: today's daily reward greets the home screen.
    EXPECT_EQ(run.out,
              "{\"state\":\"Lobby\",\"LEVEL\":0,\"MONEY\":0,\"panels\":[\"PanelHome\",\"PanelDailyReward\"],"
              "\"timeScale\":1}\n");
    EXPECT_FALSE(ReadText(data.File("save.chop")).empty());
}

TEST(CommandLineTest, AFirstLaunchWaitsOnTheConsentFormWithTheClockStopped) {
    TempDir data;
    // The run must still end by itself: --run-seconds has to count on while the game's own time
    // scale is 0.
    ProgramResult run = RunProgram("--headless --data-dir '" + data.path + "' --run-seconds 1");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out,
              "{\"state\":\"Lobby\",\"LEVEL\":0,\"MONEY\":0,\"panels\":[\"PanelHome\",\"PanelDailyReward\","
              "\"PanelConsent\"],\"timeScale\":0}\n");
}

// The first run is there to create a valid save. The test then changes two values in it, and the
// second run has to report them.
TEST(CommandLineTest, SecondRunReadsTheSavedLevelAndCoins) {
    TempDir data;
    ASSERT_EQ(RunProgram("--headless --data-dir '" + data.path + "' --run-seconds 0.5").exitCode, 0);
    // The ordered type keeps the keys in the order they were read, so writing the save back
    // changes the two values and does not sort the keys.
    nlohmann::ordered_json save = nlohmann::ordered_json::parse(ReadText(data.File("save.chop")));
    save["Level"] = 7;
    save["Gem"] = 5000000000LL;  // past 32 bits
    {
        // The stream must be closed before the next run reads the file, which the end of this
        // block sees to.
        std::ofstream file(data.File("save.chop"), std::ios::binary | std::ios::trunc);
        file << save.dump();
    }
    ProgramResult run = RunProgram("--headless --data-dir '" + data.path + "' --run-seconds 0.5");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    nlohmann::json line = nlohmann::json::parse(run.out);
    EXPECT_EQ(line["LEVEL"], 7);
    EXPECT_EQ(line["MONEY"], 5000000000LL);
}

TEST(CommandLineTest, LevelFlagPlaysThatLevelWhateverTheSaveSays) {
    TempDir data;
    ASSERT_EQ(RunProgram("--headless --data-dir '" + data.path + "' --run-seconds 0.5").exitCode, 0);
    nlohmann::ordered_json save = nlohmann::ordered_json::parse(ReadText(data.File("save.chop")));
    save["Level"] = 7;
    // The unnamed stream is destroyed at the end of this statement, so the save is complete on
    // disk before the program starts.
    std::ofstream(data.File("save.chop"), std::ios::binary | std::ios::trunc) << save.dump();

    // The save says 7 and the flag says 2. A win must then store 3, one past the level played, and
    // not 8.
    ProgramResult run = RunProgram("--headless --data-dir '" + data.path + "' --level 2 --autoplay 1 --seed 4");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Parsing all of stdout at once works only if it holds a single JSON value, so any extra
    // output makes the parse throw and the test fail.
    nlohmann::json line = nlohmann::json::parse(run.out);
    EXPECT_EQ(line["level"], 2);
    EXPECT_EQ(line["result"], "GameWin");
    // The won round moves the save on from there.
    EXPECT_EQ(nlohmann::json::parse(ReadText(data.File("save.chop")))["Level"], 3);
}

// One refused command line. The name becomes part of the test's name, so it must be unique in the
// table and hold only letters and digits; the fragment needs to be just a part of the error line.
struct BadInvocation {
    const char* name;
    std::string arguments;
    const char* messageFragment;
};

// GoogleTest finds this through the argument's namespace, so it must stay beside the struct. A
// failing case then shows its command line instead of the raw bytes of the struct.
void PrintTo(const BadInvocation& invocation, std::ostream* out) { *out << invocation.arguments; }

class CommandLineErrorTest : public ::testing::TestWithParam<BadInvocation> {};

TEST_P(CommandLineErrorTest, EndsWithOneLineAndExitCodeTwo) {
    ProgramResult run = RunProgram(GetParam().arguments);
    EXPECT_EQ(run.exitCode, 2);
    // Counts newlines, so a usage text printed after the error would fail here even though the
    // fragment is found.
    EXPECT_EQ(CountLines(run.err), 1) << run.err;
    EXPECT_NE(run.err.find(GetParam().messageFragment), std::string::npos) << run.err;
    // Keeps the error readable whatever the user typed: the case with a 300-digit seed can pass
    // only if the program shortens the value it repeats.
    EXPECT_LT(run.err.size(), 200u) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
}

// Each fragment is searched for as it stands, so rewording a message in the program means changing
// it here. Some stop early on purpose: the one for a level past the catalogue ends before the last
// level's number, so adding levels does not break it. The address with a control character gets a
// real tab from printf, and the message must show it as a question mark.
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
        // A missing data folder beside a bad value: a run that wrongly gets past the flags stops
        // there, rather than running for ever or writing to the player's own folder.
        BadInvocation{"SecondsNotANumber", "--headless --run-seconds nan --data-dir /nonexistent/bonefall",
                      "--run-seconds: nan is not a number of seconds from 0 to 604800"},
        BadInvocation{"SecondsPastAWeek", "--headless --run-seconds 1e12 --data-dir /nonexistent/bonefall",
                      "--run-seconds: 1e12 is not a number of seconds from 0 to 604800"},
        BadInvocation{"SecondsAWord", "--headless --run-seconds soon", "--run-seconds: soon is not a number"},
        BadInvocation{"NoRounds", "--headless --autoplay 0",
                      "--autoplay: 0 is not a whole number from 1 to 1000000"},
        BadInvocation{"RoundsAWord", "--headless --autoplay abc", "--autoplay: abc is not a number"},
        BadInvocation{"RoundsPastInt", "--headless --autoplay 99999999999",
                      "--autoplay: 99999999999 is not a whole number from 1 to 1000000"},
        BadInvocation{"NegativeSeed", "--headless --seed -1",
                      "--seed: -1 is not a whole number from 0 to 4294967295"},
        BadInvocation{"SeedWithExponent", "--headless --seed 1e3", "--seed: write 1e3 in digits"},
        BadInvocation{"SeedPast32Bits", "--headless --seed 99999999999",
                      "--seed: 99999999999 is not a whole number from 0 to 4294967295"},
        BadInvocation{"LongValueIsCut", "--headless --seed " + std::string(300, '7'),
                      "--seed: 777777777777777777777777... is not"},
        BadInvocation{"EmptyDataFolderName",
                      "--headless --data-dir '' --content-dir /nonexistent/content --run-seconds 1",
                      "--data-dir: the folder name is empty"},
        BadInvocation{"EmptyContentFolderName",
                      "--headless --content-dir '' --data-dir /nonexistent/bonefall --run-seconds 1",
                      "--content-dir: the folder name is empty"},
        BadInvocation{"UnknownStyle", "--headless --style dance",
                      "--style: dance is not hands-off, steer or random"},
        BadInvocation{"NegativeLevel", "--headless --level -2", "--level: -2 is not a whole number from 0"},
        // Checked against the catalogue the content holds, once it is read.
        BadInvocation{"LevelPastTheCatalogue", "--headless --data-dir /tmp --level 999999 --run-seconds 1",
                      "--level 999999 is past the catalogue's last level, "},
        BadInvocation{"ScreenshotWithoutItsTime", "--headless --screenshot shot.png",
                      "--screenshot: say which frame with --at S"},
        BadInvocation{"TimeWithoutAScreenshot", "--headless --at 3", "--at: it needs --screenshot FILE"},
        BadInvocation{"ScreenshotAfterTheRunEnds", "--headless --screenshot shot.png --at 9 --run-seconds 5",
                      "--at: the frame comes after the end of --run-seconds"},
        BadInvocation{"ScreenshotTimeAWord", "--headless --screenshot shot.png --at later",
                      "--at: later is not a number"},
        BadInvocation{"ScreenshotIntoAMissingFolder",
                      "--headless --screenshot /nonexistent/shots/a.png --at 1 --data-dir /nonexistent/bonefall",
                      "--screenshot: the folder /nonexistent/shots does not exist"},
        BadInvocation{"EmptyScreenshotName", "--headless --screenshot '' --at 1",
                      "--screenshot: the file name is empty"},
        BadInvocation{"SeriesWithoutItsInterval", "--headless --screenshots /tmp --run-seconds 1",
                      "--screenshots: say how often with --every S"},
        BadInvocation{"IntervalWithoutASeries", "--headless --every 1 --run-seconds 1",
                      "--every: it needs --screenshots DIR"},
        BadInvocation{"SeriesEveryZeroSeconds", "--headless --screenshots /tmp --every 0 --run-seconds 1",
                      "--every: 0 is not more than 0 seconds"},
        BadInvocation{"SeriesIntoAMissingFolder",
                      "--headless --screenshots /nonexistent/shots --every 1 --run-seconds 1",
                      "--screenshots: the folder /nonexistent/shots does not exist"},
        // Headless, nothing would ever end the run.
        BadInvocation{"HeadlessSeriesWithoutAnEnd", "--headless --screenshots /tmp --every 1",
                      "--screenshots: with --headless, say when to stop"},
        BadInvocation{"NowNotADate", "--headless --now tomorrow --run-seconds 1",
                      "--now: tomorrow is not a local date and time as YYYY-MM-DDTHH:MM:SS"},
        BadInvocation{"NowOnADayThatDoesNotExist", "--headless --now 2027-02-30T10:00:00 --run-seconds 1",
                      "--now: 2027-02-30T10:00:00 is not a local date"},
        // Every time the game stores must read back: four-digit years from 1970.
        BadInvocation{"NowBeforeTheCalendarsStart", "--headless --now 1969-12-31T23:59:59 --run-seconds 1",
                      "--now: 1969-12-31T23:59:59 is not a local date and time as YYYY-MM-DDTHH:MM:SS, year "
                      "1970 to 9999"},
        BadInvocation{"NowInYearZero", "--headless --now 0000-01-01T00:00:00 --run-seconds 1",
                      "--now: 0000-01-01T00:00:00 is not a local date"},
        BadInvocation{"MetaWithoutTheBot", "--headless --meta --run-seconds 1", "--meta: it needs --autoplay N"},
        BadInvocation{"AdsOfAnotherKind", "--headless --ads free --run-seconds 1",
                      "--ads: free is not house, none or fail"},
        BadInvocation{"WatchingAdsWithoutTheBot", "--headless --watch-ads --run-seconds 1",
                      "--watch-ads: it tells the bot what to do, so it needs --autoplay N"},
        BadInvocation{"RemoteConfigOverFtp",
                      "--headless --remote-config ftp://example.com/c.json --run-seconds 1",
                      "--remote-config: only http and https addresses are fetched"},
        BadInvocation{"RemoteConfigFromAMissingFile",
                      "--headless --remote-config /nonexistent/c.json --run-seconds 1",
                      "--remote-config: /nonexistent/c.json is neither a file nor an http(s) address"},
        BadInvocation{"CrossPromotionOpeningAScript",
                      "--headless --cross-promotion https://example.com/p.png 'javascript:alert(1)' --run-seconds 1",
                      "--cross-promotion: a tap opens only http and https addresses, not javascript:alert(1)"},
        // One address check for every flag: the scheme in any case, a host, no spaces.
        BadInvocation{"RemoteConfigWithASpace", "--headless --remote-config 'http:// evil' --run-seconds 1",
                      "--remote-config: http:// evil: a space or control character in the address"},
        BadInvocation{"RemoteConfigWithoutAHost", "--headless --remote-config http:///etc/passwd --run-seconds 1",
                      "--remote-config: http:///etc/passwd: no host in the address"},
        BadInvocation{"CrossPromotionPictureWithoutAHost",
                      "--headless --cross-promotion HTTPS://:8812/p.png https://example.com --run-seconds 1",
                      "--cross-promotion: HTTPS://:8812/p.png: no host in the address"},
        BadInvocation{"CrossPromotionLinkWithAControlCharacter",
                      "--headless --cross-promotion https://example.com/p.png \"$(printf 'https://exa\\tmple.com')\" --run-seconds 1",
                      "--cross-promotion: https://exa?mple.com: a space or control character"},
        BadInvocation{"CrossPromotionWithoutItsLink",
                      "--headless --cross-promotion https://example.com/p.png --run-seconds 1",
                      "--cross-promotion"}),
    [](const auto& info) { return std::string(info.param.name); });

// Without --headless the program opens its window; where that cannot be done it says why in one
// line and ends with exit code 2, having written nothing.
struct WindowFailure {
    // Names the test and is also what PrintTo shows.
    const char* name;
    // Here -u NAME removes a variable and NAME=value sets one, for the program's run alone.
    std::string environment;  // for env(1)
    // May be empty: the plain window is asked for by giving no flag, and --gles asks for the other
    // kind.
    std::string arguments;
    const char* messageFragment;
};

// Prints the name and not the arguments, which are empty in two of the three cases.
void PrintTo(const WindowFailure& failure, std::ostream* out) { *out << failure.name; }

class WindowFailureTest : public ::testing::TestWithParam<WindowFailure> {};

TEST_P(WindowFailureTest, EndsWithOneLineAndExitCodeTwo) {
    TempDir data;
    // Should a window open after all, --run-seconds 1 ends the run, so the test fails on the exit
    // code and does not sit with an open game.
    ProgramResult run = RunProgram(GetParam().arguments + " --run-seconds 1 --data-dir '" + data.path + "'", 120,
                                   GetParam().environment);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(CountLines(run.err), 1) << run.err;
    EXPECT_NE(run.err.find(GetParam().messageFragment), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
    // A headless run creates this file during its boot, so its absence shows that the program gave
    // up before touching the player's data.
    EXPECT_FALSE(std::filesystem::exists(data.File("save.chop")));
}

// The first two cases also remove SDL_VIDEODRIVER, since a value inherited from the test's
// surroundings could pick a driver that needs no display. The last one sets it to dummy to get
// past that point and fail at OpenGL instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowFailureTest,
    ::testing::Values(
        WindowFailure{"NoDisplay", "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "",
                      "no display to open the game window on"},
        WindowFailure{"NoDisplayForGles", "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "--gles",
                      "no display to open the game window on"},
        // A video driver without GL: a window could open, a GL context cannot.
        WindowFailure{"NoGlInTheVideoDriver", "-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy", "",
                      "could not load OpenGL 3.3 core"}),
    [](const auto& info) { return std::string(info.param.name); });

// Starts the program with its output going to files, for a run the test stops itself.
pid_t StartProgram(const std::vector<std::string>& arguments, const std::string& out,
                   const std::string& err) {
    // The first word is the program's own name, as argv expects. No shell is involved, so the
    // arguments need no quotes and the returned pid is the program itself, which a signal then
    // reaches directly.
    std::vector<std::string> words{BONEFALL_BINARY};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // These pointers lead into the strings in words, so words must not grow or go away until
    // posix_spawn has returned. The loop takes each string by reference for the same reason: a
    // copy would leave a dangling pointer.
    for (std::string& word : words) argv.push_back(word.data());
    // The list of arguments has no length of its own; the null pointer marks its end.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    // The actions are only recorded here and are carried out in the child, so the test keeps its
    // own stdin, stdout and stderr.
    posix_spawn_file_actions_init(&files);
    // Reading from stdin gives the program an immediate end of file, and it cannot wait on the
    // terminal of the test runner.
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // A test runner in the background may ignore SIGINT; the program must meet the default.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    // A sigset_t has no defined content until it is emptied, so this must come before the signals
    // are added.
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    // Without this flag posix_spawn disregards the signal set given above.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    // posix_spawn returns an error number and leaves pid unspecified on failure, so -1 is put back
    // for the caller to test. On success the caller owns the child and has to wait for it.
    if (posix_spawn(&pid, BONEFALL_BINARY, &files, &attributes, argv.data(), environ) != 0) pid = -1;
    // The child has been set up by the time posix_spawn returns, so both objects can be released
    // here, whether it succeeded or not.
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

// Waits for the program to end; kills it and returns false if it outlives the wait.
bool WaitForEnd(pid_t pid, int& status, std::chrono::seconds patience) {
    // The steady clock does not jump when the system time is set, so the wait keeps its length.
    auto giveUp = std::chrono::steady_clock::now() + patience;
    while (std::chrono::steady_clock::now() < giveUp) {
        // With WNOHANG the call returns 0 while the program runs and its pid once it has ended.
        // That one success also collects the child, so the pid must not be waited for again.
        if (::waitpid(pid, &status, WNOHANG) == pid) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    // SIGKILL cannot be caught, so the blocking wait before this ends and leaves no zombie; status
    // then tells of the kill and not of an end of the program's own.
    return false;
}

TEST(CommandLineTest, SignalDuringAutoplayStopsCleanlyAndKeepsTheSave) {
    struct Stop {
        int signal;
        // The shell's convention of 128 plus the signal number: SIGINT is 2, giving 130, and
        // SIGTERM is 15, giving 143.
        int exitCode;
    };
    for (Stop stop : {Stop{SIGINT, 130}, Stop{SIGTERM, 143}}) {
        SCOPED_TRACE(strsignal(stop.signal));
        // New folders for each signal. With the first run's save still there, the wait for the
        // file would end at once, before the second program had booted.
        TempDir data;
        TempDir output;
        // A thousand rounds are far more than can be played before the signal comes, so the
        // program is stopped in the middle of its work.
        pid_t pid = StartProgram({"--headless", "--autoplay", "1000", "--seed", "3", "--data-dir", data.path},
                                 output.File("out"), output.File("err"));
        // Must stop the test on failure: kill with a pid of -1 would signal every process the user
        // is allowed to signal.
        ASSERT_GT(pid, 0);
        // The save file appears during boot, after the stop handlers are in place; a moment later
        // the bot is playing.
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // The deadline keeps a program that never gets as far as its save from hanging the test.
        while (!std::filesystem::exists(data.File("save.chop")) && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::kill(pid, stop.signal);
        int status = 0;
        // Even when this fails the child is gone, because WaitForEnd has killed and collected it,
        // so leaving the test here leaves no process behind.
        ASSERT_TRUE(WaitForEnd(pid, status, std::chrono::seconds(60))) << "did not stop";

        std::string err = ReadText(output.File("err"));
        // True only if the program ended by exiting. Death by the signal's default action would
        // fail here, although a shell would report the same 130 or 143. The exit status below has
        // a meaning only after this check.
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << "\n" << err;
        EXPECT_EQ(WEXITSTATUS(status), stop.exitCode) << err;
        EXPECT_EQ(err.find("[error]"), std::string::npos) << err;
        std::istringstream rounds(ReadText(output.File("out")));
        // getline also hands over a last line without its newline, so a round's report cut off
        // halfway by the signal is caught as invalid JSON. If no round was finished, the loop has
        // nothing to check.
        for (std::string line; std::getline(rounds, line);) EXPECT_TRUE(nlohmann::json::accept(line)) << line;

        // The next start finds the save as it was left: nothing to recover, nothing logged.
        EXPECT_TRUE(nlohmann::json::accept(ReadText(data.File("save.chop"))));
        // A short run on the same folder, which has to load the save the stopped program left
        // behind.
        ProgramResult next = RunProgram("--headless --data-dir '" + data.path + "' --run-seconds 0.1");
        EXPECT_EQ(next.exitCode, 0) << next.err;
        EXPECT_EQ(next.err.find("[error]"), std::string::npos) << next.err;
    }
}

}  // namespace
