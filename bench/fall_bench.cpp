// The fall under real physics: the cost of a fixed step while the player's ragdoll falls through
// the busiest level (the frame's logic included, so it is an upper bound), and a whole bot round
// played headless against the game time it covers.
#include "AllocationCounter.h"

#include "app/AutoPlayer.h"
#include "app/GameApp.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/flow/GameMaster.h"
#include "game/flow/GamePlayController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerMovement.h"
#include "game/progression/DataManager.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

constexpr int kBusiestLevel = 12;  // level_11: the most draw calls
constexpr double kFrame = 1.0 / 60.0;

std::string FreshDir(const char* name) {
    std::string dir = (std::filesystem::temp_directory_path() /
                       (std::string("bonefall-") + name + "-" + std::to_string(::getpid())))
                          .string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

std::unique_ptr<GameApp> BootWithBot(const std::string& dir, AutoPlayer*& bot) {
    AppOptions options;
    options.headless = true;
    options.dataDir = dir;
    options.seed = 7;
    options.seedSet = true;
    auto app = std::make_unique<GameApp>(options);
    std::string error;
    if (!app->Prepare(error)) return nullptr;
    app->Boot();
    eng::Runtime& runtime = app->GetRuntime();
    eng::SceneObject* driver = runtime.GetWorld().CreateObject("AutoPlayer", &runtime.Scenes().Survivors());
    bot = driver->AddComponent<AutoPlayer>();
    bot->rounds = 1;
    return app;
}

bool Falling() {
    GamePlayController* round = GamePlayController::I();
    PlayerController* player = round ? round->PlayerController() : nullptr;
    return player && player->PlayerMovement() && player->PlayerMovement()->IsFall() &&
           GameMaster::I()->TypeStateGame() == TypeStateGame::Playing;
}

void BM_RagdollFixedStepInBusiestLevel(benchmark::State& state) {
    std::string dir = FreshDir("fall-bench");
    {
        // A save that starts on the busiest level.
        AutoPlayer* unused = nullptr;
        auto app = BootWithBot(dir, unused);
        app->GetRuntime().RunUntil([] { return DataManager::I() != nullptr; }, 5.0);
        DataManager::I()->SaveData().Level = kBusiestLevel;
        DataManager::I()->Save();
    }
    for (auto _ : state) {
        AutoPlayer* bot = nullptr;
        auto app = BootWithBot(dir, bot);
        eng::Runtime& runtime = app->GetRuntime();
        runtime.RunUntil(Falling, 60.0);
        double seconds = 0.0;
        uint64_t steps = 0;
        long long allocations = 0;
        // Bounded, should a fall never end.
        for (int frame = 0; Falling() && frame < 60 * 120; ++frame) {
            uint64_t before = runtime.GetClock().fixedStepCount();
            long long allocBefore = g_allocations.load();
            auto start = std::chrono::steady_clock::now();
            runtime.Frame(kFrame);
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            allocations += g_allocations.load() - allocBefore;
            steps += runtime.GetClock().fixedStepCount() - before;
        }
        state.SetIterationTime(steps ? seconds / static_cast<double>(steps) : 0.0);
        state.counters["steps"] = static_cast<double>(steps);
        state.counters["allocs_per_step"] = steps ? static_cast<double>(allocations) / steps : 0.0;
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RagdollFixedStepInBusiestLevel)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);

void BM_BotRoundHeadless(benchmark::State& state) {
    double gameSeconds = 0.0, wallSeconds = 0.0;
    for (auto _ : state) {
        std::string dir = FreshDir("round-bench");
        auto start = std::chrono::steady_clock::now();
        AutoPlayer* bot = nullptr;
        auto app = BootWithBot(dir, bot);
        app->GetRuntime().RunUntil([bot] { return bot->Done(); }, 400.0);
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += eng::Time::unscaledTime();
        app.reset();
        std::filesystem::remove_all(dir);
    }
    state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["x_realtime"] = wallSeconds > 0.0 ? gameSeconds / wallSeconds : 0.0;
}
BENCHMARK(BM_BotRoundHeadless)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
