// bonefall: the game, and its headless driver for tests and demos.
#include "app/GameApp.h"
#include "engine/media/ClipWriter.h"
#include "engine/core/LocalTime.h"
#include "engine/services/WebAddress.h"

#include <CLI/CLI.hpp>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

// A value as it goes into an error line: printable, and short whatever was typed.
std::string Shown(const std::string& text) {
    constexpr size_t kLongest = 24;
    if (text.empty()) return "''";
    std::string shown;
    // The cut counts bytes, so 30 letters show as the first 24 and "...". The cast matters because
    // isprint is undefined for negative char values.
    for (char c : text.substr(0, kLongest)) shown += std::isprint(static_cast<unsigned char>(c)) ? c : '?';
    if (text.size() > kLongest) shown += "...";
    return shown;
}

// Our own checks rather than CLI11's: its range messages print the limits in full (DBL_MAX is
// some 300 digits) and call a word "not in range".
[[noreturn]] void Reject(const std::string& flag, const std::string& why) {
    // ValidationError is one of CLI11's ParseErrors and puts the flag before the reason. Thrown
    // from an option's callback, it leaves cli.parse and ends in main's catch, which prints it and
    // returns 2.
    throw CLI::ValidationError(flag, why);
}

// The whole text as a number, or false. Too large for a double reads as infinity.
bool ReadNumber(const std::string& text, double& value) {
    // strtod would skip leading white space and accept the rest, so " 5" has to be turned away
    // here.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    // True only if strtod used up the whole text: "5x" stops at the x and fails. Forms such as
    // "1e3", "inf" and "nan" do pass, so callers must check the range themselves.
    return end == text.c_str() + text.size();
}

// A whole number from `low` to `high`, written in digits.
int64_t ReadWhole(const std::string& flag, const std::string& text, int64_t low, int64_t high) {
    const std::string range = "a whole number from " + std::to_string(low) + " to " + std::to_string(high);
    // The text is read twice: as a double, to tell what kind of mistake it is, and as digits, for
    // the exact value that is returned.
    double number = 0;
    if (!ReadNumber(text, number)) Reject(flag, Shown(text) + " is not a number");
    // from_chars takes no plus sign, so one is stepped over. text[0] exists, since ReadNumber has
    // already refused an empty text.
    const char* begin = text.data() + (text[0] == '+' ? 1 : 0);
    const char* end = text.data() + text.size();
    uint64_t value = 0;
    // Reading into an unsigned type makes a minus sign an error, and a number too long for 64 bits
    // sets `error` instead of wrapping round.
    auto [stop, error] = std::from_chars(begin, end, value);
    bool digits = begin != end && stop == end && error == std::errc();
    bool inRange = number >= static_cast<double>(low) && number <= static_cast<double>(high);
    // The upper limit is checked again on the integer because a double rounds large whole numbers.
    // `low` is checked only through the double; the callers pass 0 or 1.
    if (digits && inRange && value <= static_cast<uint64_t>(high)) return static_cast<int64_t>(value);
    // Right value, wrong spelling: for --seed, "1e3" is 1000 and in range, but the digits stop at
    // the e, so the user is told to write it out. "2.5" isn't whole and gets the plain range
    // message below.
    if (!digits && inRange && std::floor(number) == number)
        Reject(flag, "write " + Shown(text) + " in digits, as " + range);
    Reject(flag, Shown(text) + " is not " + range);
}

// An http(s) address as the engine takes it, or the reason it doesn't.
std::string WebAddressOrReject(const std::string& flag, const std::string& text) {
    std::string problem = eng::WebAddress::Problem(text);
    if (!problem.empty()) Reject(flag, Shown(text) + ": " + problem);
    return text;
}

// A file that is there, or an http(s) address.
std::string FileOrWebAddress(const std::string& flag, const std::string& text) {
    if (text.empty()) Reject(flag, "the file or address is empty");
    // Web addresses go first; after them, anything with "://" gets a message about its scheme
    // instead of being looked up as a file and reported missing.
    if (eng::WebAddress::HasWebScheme(text)) return WebAddressOrReject(flag, text);
    if (text.find("://") != std::string::npos)
        Reject(flag, "only http and https addresses are fetched, not " + Shown(text));
    // With an error code the check doesn't throw: a path that can't be examined counts as no file.
    // A filesystem exception would pass by main's catch, which takes only CLI11's errors.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(text, ec))
        Reject(flag, Shown(text) + " is neither a file nor an http(s) address");
    return text;
}

// Fractions are fine, and both 0 and the limit are allowed. A negative result must never get out,
// because Conflict reads a time of 0 or more as "this flag was given".
double ReadSeconds(const std::string& flag, const std::string& text) {
    const double most = AppOptions::kMaxRunSeconds;
    double seconds = 0;
    if (!ReadNumber(text, seconds)) Reject(flag, Shown(text) + " is not a number");
    // Written so that NaN fails it too.
    if (!(seconds >= 0 && seconds <= most)) {
        char limit[32];
        std::snprintf(limit, sizeof limit, "%.0f", most);
        Reject(flag, Shown(text) + " is not a number of seconds from 0 to " + limit + " (a week)");
    }
    return seconds;
}

// An explicitly empty folder name is a mistake, not a request for the default.
std::string ReadFolder(const std::string& flag, const std::string& text) {
    if (text.empty()) Reject(flag, "the folder name is empty");
    return text;
}

// Flags that are fine alone but not together; empty when they agree.
std::string Conflict(const AppOptions& options) {
    // The pairs are checked in turn and the first disagreement is the one reported. A frame at
    // second 0 is a real request, so --at counts as given from 0 up.
    bool shot = !options.screenshot.empty(), at = options.screenshotAt >= 0;
    if (shot && !at) return "--screenshot: say which frame with --at S";
    if (at && !shot) return "--at: it needs --screenshot FILE";
    // A frame exactly at the end is allowed: --at 10 with --run-seconds 10 passes, --at 12 does
    // not. Without --run-seconds there is no end to compare with.
    if (shot && options.runSeconds >= 0 && options.screenshotAt > options.runSeconds)
        return "--at: the frame comes after the end of --run-seconds";
    // A bare file name has no parent path and goes into the current folder, so the folder check
    // below is skipped for it.
    std::filesystem::path folder = std::filesystem::path(options.screenshot).parent_path();
    std::error_code ec;
    if (shot && !folder.empty() && !std::filesystem::is_directory(folder, ec))
        return "--screenshot: the folder " + Shown(folder.string()) + " does not exist";
    // Here 0 means not given, unlike --at: the --every callback refuses 0, so a value that was
    // typed is above it.
    bool series = !options.screenshotsDir.empty(), every = options.screenshotsEvery > 0;
    if (series && !every) return "--screenshots: say how often with --every S";
    if (every && !series) return "--every: it needs --screenshots DIR";
    if (series && !std::filesystem::is_directory(options.screenshotsDir, ec))
        return "--screenshots: the folder " + Shown(options.screenshotsDir) + " does not exist";
    if (options.versusEvery > 0 && options.autoplay == 0) return "--versus: it needs --autoplay N";
    // A clip needs a fall to film, from either the bot's rounds or a replay file. The next check
    // refuses both at once, so the source is never in doubt.
    if (!options.exportClip.empty() && options.replay.empty() && options.autoplay == 0)
        return "--export-clip: it films the last fall: play one with --autoplay N, or give --replay FILE";
    if (!options.replay.empty() && options.autoplay > 0) return "--replay: it plays a recorded fall, not the bot's rounds";
    // A headless run has no window to close: it needs an end of its own.
    if (series && options.headless && options.runSeconds < 0 && options.autoplay == 0)
        return "--screenshots: with --headless, say when to stop with --run-seconds or --autoplay";
    return "";
}

// A file name for the run's sound: not empty, and named as the WAV it will be.
std::string ReadWavName(const std::string& flag, const std::string& text) {
    if (text.empty()) Reject(flag, "the file name is empty");
    // A name shorter than four characters leaves the tail empty, which fails the comparison below
    // instead of making substr start before the text.
    std::string tail = text.size() >= 4 ? text.substr(text.size() - 4) : "";
    // Only this copy is put in lower case: "Run.WAV" is accepted and returned as it was typed.
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The size test turns away a bare ".wav", which has the ending but no name.
    if (tail != ".wav" || text.size() == 4 || text.back() == '/')
        Reject(flag, Shown(text) + " is not a file name ending in .wav");
    return text;
}

}  // namespace

// Parses the flags, checks them against each other, runs the game and, if a clip of the bot's last
// fall is wanted, runs it a second time to film it. Returns 2 for a bad command line or a first
// run that can't be prepared, 1 when the clip has no fall or its run can't be prepared, and
// otherwise what Run returned.
int main(int argc, char** argv) {
    AppOptions options;
    CLI::App cli{"Bonefall: fall, break bones, win."};
    cli.add_flag("--headless", options.headless,
                 "no window: fixed 1/60 s frames as fast as the machine goes");
    // The callbacks run inside cli.parse, and only for flags that were given, so a field whose
    // flag is absent keeps its default from AppOptions. They hold `options` by reference, so it
    // has to outlive the parse.
    cli.add_option_function<std::string>(
           "--data-dir", [&](const std::string& text) { options.dataDir = ReadFolder("--data-dir", text); },
           "the persistent data folder (save file, preferences)")
        ->type_name("DIR");
    cli.add_option_function<std::string>(
           "--run-seconds",
           [&](const std::string& text) { options.runSeconds = ReadSeconds("--run-seconds", text); },
           "run this many seconds of frame time, print the state, exit")
        ->type_name("S");
    cli.add_option_function<std::string>(
           "--seed",
           [&](const std::string& text) {
               // The cast loses nothing, as ReadWhole has kept the value within 32 bits. The same
               // goes for the other casts of its results.
               options.seed = static_cast<uint32_t>(ReadWhole("--seed", text, 0, UINT32_MAX));
               // 0 is a seed like any other, so whether one was given needs a flag of its own.
               options.seedSet = true;
           },
           "seed of the game's random generator")
        ->type_name("N");
    cli.add_option_function<std::string>(
           "--content-dir",
           [&](const std::string& text) { options.contentDir = ReadFolder("--content-dir", text); },
           "the content folder (default: found beside the program)")
        ->type_name("DIR");
    cli.add_option_function<std::string>(
           "--autoplay",
           [&](const std::string& text) {
               // Starts at 1 because the checks after parsing take 0 rounds to mean that the bot
               // isn't playing.
               options.autoplay =
                   static_cast<int>(ReadWhole("--autoplay", text, 1, AppOptions::kMaxAutoplayRounds));
           },
           "the bot plays N rounds and prints a JSON line per round")
        ->type_name("N");
    cli.add_option_function<std::string>(
           "--versus",
           [&](const std::string& text) {
               options.versusEvery =
                   static_cast<int>(ReadWhole("--versus", text, 1, AppOptions::kMaxAutoplayRounds));
           },
           "with --autoplay: every K-th round is a versus round, entered through the home screen")
        ->type_name("K");
    cli.add_option_function<std::string>(
           "--cheat",
           [&](const std::string& text) {
               if (text != "win" && text != "lose") Reject("--cheat", Shown(text) + " is not win or lose");
               options.cheat = text;
           },
           "win or lose every round as soon as it is played")
        ->type_name("win|lose");
    cli.add_option_function<std::string>(
           "--style",
           [&](const std::string& text) {
               std::optional<BotStyle> style = BotStyleFromName(text);
               if (!style) Reject("--style", Shown(text) + " is not hands-off, steer or random");
               options.style = *style;
           },
           "how the bot plays a falling round (default steer)")
        ->type_name("hands-off|steer|random");
    cli.add_option_function<std::string>(
           "--level",
           [&](const std::string& text) { options.startLevel = ReadWhole("--level", text, 0, INT32_MAX); },
           "start at this catalogue level (from 0), whatever the save says")
        ->type_name("I");

    cli.add_flag("--gles", options.gles, "ask for an OpenGL ES 3.0 context instead of OpenGL 3.3 core");
    cli.add_flag("--fps", options.fps, "show the frame rate and a Reload button in the top corners");
    cli.add_option_function<std::string>(
           "--screenshot",
           [&](const std::string& text) {
               if (text.empty()) Reject("--screenshot", "the file name is empty");
               options.screenshot = text;
           },
           "write a PNG of the frame at --at seconds (with --headless: drawn offscreen)")
        ->type_name("FILE");
    cli.add_option_function<std::string>(
           "--at", [&](const std::string& text) { options.screenshotAt = ReadSeconds("--at", text); },
           "seconds of frame time of the --screenshot frame")
        ->type_name("S");
    cli.add_option_function<std::string>(
           "--screenshots",
           [&](const std::string& text) { options.screenshotsDir = ReadFolder("--screenshots", text); },
           "write a numbered PNG into this folder every --every seconds")
        ->type_name("DIR");
    cli.add_option_function<std::string>(
           "--every",
           [&](const std::string& text) {
               options.screenshotsEvery = ReadSeconds("--every", text);
               // ReadSeconds lets 0 through, which is no interval between pictures and would look
               // to Conflict as if --every were missing.
               if (options.screenshotsEvery <= 0) Reject("--every", Shown(text) + " is not more than 0 seconds");
           },
           "seconds of frame time between the --screenshots pictures")
        ->type_name("S");
    cli.add_option_function<std::string>(
           "--audio-out",
           [&](const std::string& text) { options.audioOut = ReadWavName("--audio-out", text); },
           "with --headless: write the run's sound as a 16-bit stereo 48 kHz WAV")
        ->type_name("FILE.wav");
    cli.add_option_function<std::string>(
           "--replay-out",
           [&](const std::string& text) {
               if (text.empty()) Reject("--replay-out", "the file name is empty");
               options.replayOut = text;
           },
           "write the last fall's replay to this file when the run ends")
        ->type_name("FILE");
    cli.add_option("--replay", options.replay,
                   "play this replay file (in the window, or headless for --export-clip) and exit")
        ->type_name("FILE");
    cli.add_option_function<std::string>(
           "--export-clip",
           [&](const std::string& text) {
               if (!eng::ClipWriter::IsClipName(text))
                   Reject("--export-clip", Shown(text) + " is not a .webm or .mp4 file name");
               options.exportClip = text;
           },
           "write a portrait clip of the last fall (or of --replay FILE) with its sound")
        ->type_name("FILE.webm|.mp4");
    cli.add_option_function<std::string>(
           "--replay-view",
           [&](const std::string& text) {
               if (text != "xray" && text != "fall" && text != "wide")
                   Reject("--replay-view", Shown(text) + " is not xray, fall or wide");
               options.replayView = text;
           },
           "the replay's camera: the fall camera with its X-ray close-ups (xray, the default), the fall "
           "camera alone (fall) or a wide shot (wide)")
        ->type_name("VIEW");

    cli.add_flag("--trace", options.trace,
                 "with --autoplay: one JSON line every tenth of a second of a fall, where the body is and "
                 "the solid under it (for authoring levels)");
    cli.add_flag("--meta", options.meta,
                 "with --autoplay: the bot also claims the daily reward, spins, buys and wears skins and "
                 "answers the best deal, one JSON line per act");
    cli.add_option_function<std::string>(
           "--now",
           [&](const std::string& text) {
               // FromText serves only as a check here: the option keeps the text, not the parsed
               // time.
               if (!eng::LocalTime::FromText(text, 'T'))
                   Reject("--now", Shown(text) +
                                       " is not a local date and time as YYYY-MM-DDTHH:MM:SS, year " +
                                       std::to_string(eng::LocalTime::kFirstYear) + " to " +
                                       std::to_string(eng::LocalTime::kLastYear));
               options.now = text;
           },
           "the local date and time the game's clock starts at (then it runs with the frames)")
        ->type_name("YYYY-MM-DDTHH:MM:SS");
    cli.add_option_function<std::string>(
           "--ads",
           [&](const std::string& text) {
               if (text != "house" && text != "none" && text != "fail")
                   Reject("--ads", Shown(text) + " is not house, none or fail");
               options.ads = text;
           },
           "the ads: house (local ad cards, the default), none, or fail (every load fails)")
        ->type_name("house|none|fail");
    cli.add_flag("--watch-ads", options.watchAds,
                 "with --autoplay: the bot watches rewarded videos for the multiplied coins");
    cli.add_option_function<std::string>(
           "--remote-config",
           [&](const std::string& text) { options.remoteConfig = FileOrWebAddress("--remote-config", text); },
           "fetch the remote configuration from this JSON file or http(s) address")
        ->type_name("FILE|URL");
    cli.add_option_function<std::vector<std::string>>(
           "--cross-promotion",
           [&](const std::vector<std::string>& values) {
               // expected(2) below makes CLI11 refuse any other number of values before this runs,
               // so both indexes exist.
               options.crossPromotionPicture = FileOrWebAddress("--cross-promotion", values[0]);
               // The picture may be a local file but the link may not, so its scheme is tested
               // before the address itself is.
               if (!eng::WebAddress::HasWebScheme(values[1]))
                   Reject("--cross-promotion", "a tap opens only http and https addresses, not " + Shown(values[1]));
               options.crossPromotionLink = WebAddressOrReject("--cross-promotion", values[1]);
           },
           "show a cross-promotion button with this picture (a file or http(s) address) that opens LINK")
        ->expected(2)
        ->type_name("PICTURE LINK");

    // The help request is also a ParseError in CLI11, so it must be caught first; otherwise asking
    // for help would print an error and return 2. cli.exit prints the help text and gives its exit
    // code.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return cli.exit(help);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "bonefall: %s\n", e.what());
        return 2;
    }

    // Rules between flags wait until the whole line is parsed, because the flags can come in any
    // order. These three and Conflict all run before a GameApp is made, so a refused command line
    // starts nothing.
    if (!options.audioOut.empty() && !options.headless) {
        std::fprintf(stderr, "bonefall: --audio-out: needs --headless (it records the headless mix)\n");
        return 2;
    }
    if (options.meta && options.autoplay == 0) {
        std::fprintf(stderr, "bonefall: --meta: it needs --autoplay N (the bot plays the meta game between rounds)\n");
        return 2;
    }
    if (options.watchAds && options.autoplay == 0) {
        std::fprintf(stderr,
                     "bonefall: --watch-ads: it tells the bot what to do, so it needs --autoplay N\n");
        return 2;
    }
    if (std::string problem = Conflict(options); !problem.empty()) {
        std::fprintf(stderr, "bonefall: %s\n", problem.c_str());
        return 2;
    }

    std::string error;
    int code = 0;
    {
        // The block ends this app before the filming one is built, so the two never exist
        // together. The last fall's file name has to be fetched inside it, while the app is still
        // there.
        GameApp app(options);
        if (!app.Prepare(error)) {
            std::fprintf(stderr, "bonefall: %s\n", error.c_str());
            return 2;
        }
        code = app.Run();
        // The run is over here if it failed, if no clip was asked for, or if --replay named the
        // fall. Only a bot run that went well and wants a clip goes on to the second run.
        if (code != 0 || options.exportClip.empty() || !options.replay.empty()) return code;
        // The bot's last fall is filmed from its replay, by a second run of its own on a folder of
        // its own, as --replay FILE --export-clip would.
        options.replay = app.LastFallFile();
    }
    // Reached only with --export-clip. An empty name here means the bot's run left no finished
    // fall to film.
    if (options.replay.empty()) {
        std::fprintf(stderr, "bonefall: --export-clip: no fall ended in this run, so there is no clip to make\n");
        return 1;
    }
    // The film's options are a separate copy, and its dataDir is deleted with everything in it at
    // the end. ReplayOptions must therefore go on giving it a folder of its own, never the one
    // with the player's save.
    AppOptions film = GameApp::ReplayOptions(options);
    {
        GameApp exporter(film);
        if (!exporter.Prepare(error)) {
            std::fprintf(stderr, "bonefall: --export-clip: %s\n", error.c_str());
            // Sets the code instead of returning, so that the film's folder is still removed
            // below.
            code = 1;
        } else {
            code = exporter.Run();
        }
    }
    // The exporter is gone by now, so nothing of its own is still using the folder. A failed
    // removal only fills `ec`: it doesn't throw, and the exit code stays that of the clip.
    std::error_code ec;
    std::filesystem::remove_all(film.dataDir, ec);
    return code;
}
