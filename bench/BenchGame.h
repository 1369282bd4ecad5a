#pragma once
// The headless game the fall benchmarks run: a fresh data folder, a boot with the start-up's sounds
// made before anything is timed, and the bot that plays its round.
#include "app/AutoPlayer.h"
#include "app/GameApp.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

inline std::string FreshDataDir(const std::string& name) {
    std::string dir =
        (std::filesystem::temp_directory_path() / ("bonefall-" + name + "-" + std::to_string(::getpid())))
            .string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Seed 7, headless; null when the content does not load.
inline std::unique_ptr<GameApp> BootHeadless(const std::string& dir) {
    AppOptions options;
    options.headless = true;
    options.dataDir = dir;
    options.seed = 7;
    options.seedSet = true;
    auto app = std::make_unique<GameApp>(options);
    std::string error;
    if (!app->Prepare(error)) return nullptr;
    app->Boot();
    app->FinishSounds();
    return app;
}

// A bot for one round; every round a versus one with `versusEvery` 1.
inline AutoPlayer* AddBot(GameApp& app, int versusEvery = 0) {
    eng::Runtime& runtime = app.GetRuntime();
    auto* bot = runtime.GetWorld()
                    .CreateObject("AutoPlayer", &runtime.Scenes().Survivors())
                    ->AddComponent<AutoPlayer>();
    bot->rounds = 1;
    bot->versusEvery = versusEvery;
    return bot;
}
