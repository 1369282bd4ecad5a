// The fall under real physics: the cost of a fixed step while the player's ragdoll falls through
// the busiest level (the frame's logic included, so it is an upper bound), and a whole bot round
// played headless against the game time it covers; and the fall recorder's own share of a step.
#include "AllocationBudget.h"
#include "AllocationCounter.h"
#include "BenchGame.h"
#include "Happenings.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/flow/GameMaster.h"
#include "game/flow/GamePlayController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerMovement.h"
#include "game/progression/DataManager.h"
#include "game/replay/FallRecorder.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <memory>

namespace {

constexpr int kBusiestLevel = 16;  // level_14: the most solids, props and characters
constexpr double kFrame = 1.0 / 60.0;

// A won round moves the save on to the next level: every fall starts from the busiest one again.
void StartOnBusiestLevel(const std::string& dir) {
    auto app = BootHeadless(dir);
    app->GetRuntime().RunUntil([] { return DataManager::I() != nullptr; }, 5.0);
    DataManager::I()->SaveData().Level = kBusiestLevel;
    DataManager::I()->Save();
}

bool Falling() {
    GamePlayController* round = GamePlayController::I();
    PlayerController* player = round ? round->PlayerController() : nullptr;
    return player && player->PlayerMovement() && player->PlayerMovement()->IsFall() &&
           GameMaster::I()->TypeStateGame() == TypeStateGame::Playing;
}

void BM_RagdollFixedStepInBusiestLevel(benchmark::State& state) {
    std::string dir = FreshDataDir("fall-bench");
    uint64_t steps = 0, steadySteps = 0;
    long long allocations = 0, steadyAllocations = 0;
    for (auto _ : state) {
        StartOnBusiestLevel(dir);
        auto app = BootHeadless(dir);
        AddBot(*app);
        eng::Runtime& runtime = app->GetRuntime();
        runtime.RunUntil(Falling, 60.0);
        double seconds = 0.0;
        uint64_t fallSteps = 0;
        // Bounded, should a fall never end.
        for (int frame = 0; Falling() && frame < 60 * 120; ++frame) {
            uint64_t before = runtime.GetClock().fixedStepCount();
            Happenings was = Happenings::Now(runtime, 0, Falling());
            long long allocBefore = g_allocations.load();
            auto start = std::chrono::steady_clock::now();
            runtime.Frame(kFrame);
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            long long allocated = g_allocations.load() - allocBefore;
            uint64_t stepped = runtime.GetClock().fixedStepCount() - before;
            allocations += allocated;
            fallSteps += stepped;
            if (!was.ended && Happenings::Now(runtime, 0, Falling()) == was) {
                steadyAllocations += allocated;
                steadySteps += stepped;
            }
        }
        state.SetIterationTime(fallSteps ? seconds / static_cast<double>(fallSteps) : 0.0);
        steps += fallSteps;
    }
    // Per fall: its steps, those of the frames in which nothing happened, and what these
    // allocated (the budget is 0).
    const auto perFall = benchmark::Counter::kAvgIterations;
    state.counters["steps"] = benchmark::Counter(static_cast<double>(steps), perFall);
    state.counters["allocs_per_step"] = steps ? static_cast<double>(allocations) / steps : 0.0;
    state.counters["steady_steps"] = benchmark::Counter(static_cast<double>(steadySteps), perFall);
    state.counters["steady_allocs"] = benchmark::Counter(static_cast<double>(steadyAllocations), perFall);
    RequireNoSteadyAllocations(__func__, static_cast<double>(steadyAllocations), "steady steps");
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RagdollFixedStepInBusiestLevel)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);

// The recorder as the world calls it once a fixed step, on the fall through the busiest level with
// every body of it tracked: each call counts a step and every other one takes a sample. The world is
// held still meanwhile, so only the recorder is timed; the calls stay well inside the room it keeps
// for a whole fall, as a steady step of a real fall does.
void BM_FallRecorderFixedStep(benchmark::State& state) {
    std::string dir = FreshDataDir("recorder-bench");
    StartOnBusiestLevel(dir);
    auto app = BootHeadless(dir);
    AddBot(*app);
    eng::Runtime& runtime = app->GetRuntime();
    runtime.RunUntil(Falling, 60.0);
    FallRecorder* recorder = runtime.GetWorld().FindFirstActive<FallRecorder>();
    if (!Falling() || !recorder || !recorder->Recording()) {
        state.SkipWithError("no fall being recorded");
        std::filesystem::remove_all(dir);
        return;
    }
    long long allocBefore = g_allocations.load();
    for (auto _ : state) recorder->OnFixedUpdate();
    const double allocations = static_cast<double>(g_allocations.load() - allocBefore);
    state.counters["allocs"] = allocations;
    RequireNoSteadyAllocations(__func__, allocations, "the recorder's steps");
    app.reset();
    std::filesystem::remove_all(dir);
}
// 60 s of fall at 50 steps a second: half the room the recorder keeps.
BENCHMARK(BM_FallRecorderFixedStep)->Iterations(3000)->Unit(benchmark::kMicrosecond);

void BM_BotRoundHeadless(benchmark::State& state) {
    double gameSeconds = 0.0, wallSeconds = 0.0;
    for (auto _ : state) {
        std::string dir = FreshDataDir("round-bench");
        auto start = std::chrono::steady_clock::now();
        auto app = BootHeadless(dir);
        AutoPlayer* bot = AddBot(*app);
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

int main(int argc, char** argv) { return RunBenchmarksWithinAllocationBudget(argc, argv); }
