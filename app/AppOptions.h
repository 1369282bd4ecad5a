#pragma once
// What the command line asked for.
#include "app/BotStyle.h"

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
    int versusEvery = 0;     // > 0: every versusEvery-th bot round is a versus round
    std::string cheat;       // "win" or "lose", forced as soon as a round is played
    BotStyle style = BotStyle::Steer;
    int64_t startLevel = -1;  // >= 0: the catalogue level the first round plays, whatever the save says
    bool gles = false;       // an OpenGL ES 3.0 context instead of OpenGL 3.3 core
    std::string screenshot;  // a PNG of one frame goes here; empty: none
    double screenshotAt = -1;  // unscaled seconds of frame time of that frame; < 0: not given
    std::string screenshotsDir;  // a numbered PNG every screenshotsEvery seconds goes here; empty: none
    double screenshotsEvery = -1;  // seconds of frame time between them; < 0: not given
    std::string audioOut;    // with --headless: the run's sound as a WAV file
    std::string replayOut;   // the last fall's replay goes here when the run ends; empty: none
    std::string replay;      // a replay file to play instead of the game's rounds; empty: none
    std::string exportClip;  // a .webm or .mp4 clip of the last fall (or of `replay`); empty: none
    std::string replayView = "xray";  // the replay's camera: "xray", "fall" or "wide"
    bool meta = false;       // the bot also plays the shop, spin, daily reward and best deal
    bool trace = false;      // the bot prints where the falling body is every tenth of a second
    std::string now;         // the wall clock's start, "YYYY-MM-DDTHH:MM:SS"; empty: the system's
    // The outside services: "house" ads (local cards), "none" (no ads, no consent form) or "fail"
    // (every ad load fails, for the retry back-off).
    std::string ads = "house";
    bool watchAds = false;     // the bot accepts rewarded offers (and answers consent by the seed)
    std::string remoteConfig;  // a file or an http(s) address; empty: the content's default
    // A cross-promotion button: its picture (a file or an http(s) address) and the address a tap
    // opens; empty: none, as in the shipped game.
    std::string crossPromotionPicture;
    std::string crossPromotionLink;
    bool fps = false;        // the frame-rate overlay with its Reload button
};
