#pragma once
// What the command line asked for.
#include <cstdint>
#include <string>

struct AppOptions {
    // The longest --run-seconds: a week of frame time, past anything a script means.
    static constexpr double kMaxRunSeconds = 7 * 24 * 3600.0;
    static constexpr int kMaxAutoplayRounds = 1000000;

    bool headless = false;
    std::string dataDir;     // empty: the default persistent data folder
    double runSeconds = -1;  // < 0: run until stopped
    uint32_t seed = 0;
    bool seedSet = false;
    std::string contentDir;  // empty: found beside the executable
    int autoplay = 0;        // rounds the bot plays; 0: no bot
    std::string cheat;       // "win" or "lose", forced as soon as a round is played
    std::string audioOut;    // with --headless: the run's sound as a WAV file
};
