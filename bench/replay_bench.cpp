// The fall's recording: what the recorder costs a fixed step in the busiest versus level (the
// player, six opponents and the cameras, 79 bodies) and whether a step allocates (the budget is
// 0.01 ms and nothing); and the size of forty seconds of that fall in its file, with the time to
// write it.
#include "AllocationCounter.h"
#include "BenchGame.h"

#include "engine/core/Runtime.h"
#include "game/flow/EventManager.h"
#include "game/flow/GamePlayController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerMovement.h"
#include "game/progression/DataManager.h"
#include "game/replay/FallRecorder.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>

namespace {

constexpr int kBusiestVersus = 2;  // versus_03: six opponents over the most shelves

// The app in the busiest versus level, its fall begun.
std::unique_ptr<GameApp> FallingInBusiestVersus(const std::string& dir) {
    {
        auto app = BootHeadless(dir);
        app->GetRuntime().RunUntil([] { return DataManager::I() != nullptr; }, 5.0);
        DataManager::I()->SaveData().PVPLevel = kBusiestVersus;
        DataManager::I()->Save();
    }
    auto app = BootHeadless(dir);
    AddBot(*app, 1);
    app->GetRuntime().RunUntil([] {
        GamePlayController* round = GamePlayController::I();
        PlayerController* player = round ? round->PlayerController() : nullptr;
        return round && round->IsLevelPVP() && player && player->PlayerMovement() && player->PlayerMovement()->IsFall();
    }, 60.0);
    return app;
}

// One fixed step of the recorder, taking its sample every other one as in the fall; the
// recording starts again (untimed) before it is full.
void BM_RecorderFixedStep(benchmark::State& state) {
    std::string dir = FreshDataDir("replay-bench");
    auto app = FallingInBusiestVersus(dir);
    FallRecorder* recorder = app->GetRuntime().GetWorld().FindFirstActive<FallRecorder>();
    if (!recorder || !recorder->Recording()) {
        state.SkipWithError("no fall is being recorded");
        return;
    }
    const size_t room = recorder->Current().times.capacity() - 2;
    long long allocations = 0;
    for (auto _ : state) {
        if (recorder->Current().SampleCount() >= room) {
            state.PauseTiming();
            EventManager::PlayerJumped();
            state.ResumeTiming();
        }
        long long before = g_allocations.load();
        recorder->OnFixedUpdate();
        allocations += g_allocations.load() - before;
    }
    state.counters["bodies"] = static_cast<double>(recorder->Current().tracks.size());
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    app.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RecorderFixedStep)->Unit(benchmark::kMicrosecond);

// The busiest versus fall written as its file: the bot's fall to its end (or its first forty
// seconds), and its size scaled to forty seconds.
void BM_EncodeFortySecondsOfVersus(benchmark::State& state) {
    std::string dir = FreshDataDir("replay-bench-encode");
    auto app = FallingInBusiestVersus(dir);
    eng::Runtime& runtime = app->GetRuntime();
    FallRecorder* recorder = runtime.GetWorld().FindFirstActive<FallRecorder>();
    if (!recorder) {
        state.SkipWithError("no recorder");
        return;
    }
    runtime.RunUntil([recorder] { return recorder->Current().Length() >= 40.0 || !recorder->Recording(); }, 60.0);
    const eng::Replay fall = recorder->Recording() ? recorder->Current() : recorder->LastFall();
    size_t bytes = 0;
    for (auto _ : state) bytes = fall.Encode().size();
    state.counters["seconds"] = fall.Length();
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["bytes_per_40s"] = fall.Length() > 0 ? static_cast<double>(bytes) * 40.0 / fall.Length() : 0.0;
    app.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_EncodeFortySecondsOfVersus)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
