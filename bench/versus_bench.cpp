// A versus fall under real physics: the cost of a fixed step in the busiest versus level while the
// player and every opponent fall as ragdolls (the frame's logic included), against the same fall
// with the opponents taken out; and the heap allocations of the steady steps, those of the frames
// in which nothing happened but the fall.
#include "AllocationBudget.h"
#include "AllocationCounter.h"
#include "BenchGame.h"
#include "Happenings.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/flow/GameMaster.h"
#include "game/flow/GamePlayController.h"
#include "game/npc/NpcController.h"
#include "game/npc/NpcEventManager.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerMovement.h"
#include "game/progression/DataManager.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <memory>

namespace {

constexpr int kBusiestVersus = 2;  // versus_03: six opponents over the most shelves
constexpr double kFrame = 1.0 / 60.0;

// A won round moves the save on to the next versus level: every fall starts from this one again.
void StartOnBusiestVersus(const std::string& dir) {
    auto app = BootHeadless(dir);
    app->GetRuntime().RunUntil([] { return DataManager::I() != nullptr; }, 5.0);
    DataManager::I()->SaveData().PVPLevel = kBusiestVersus;
    DataManager::I()->Save();
}

bool Falling() {
    GamePlayController* round = GamePlayController::I();
    PlayerController* player = round ? round->PlayerController() : nullptr;
    return player && player->PlayerMovement() && player->PlayerMovement()->IsFall() && round->IsLevelPVP() &&
           GameMaster::I()->TypeStateGame() == TypeStateGame::Playing;
}

// Arg 1: the opponents fall too; 0: they are taken out before the player jumps.
void BM_VersusFallFixedStep(benchmark::State& state) {
    const bool opponents = state.range(0) == 1;
    std::string dir = FreshDataDir("versus-bench");
    int breaks = 0;
    NpcEventManager::OnNpcBoneBroken.Add(&breaks, [&breaks](NpcController&, TypeBone) { ++breaks; });
    uint64_t steps = 0, steadySteps = 0;
    long long allocations = 0, steadyAllocations = 0;
    for (auto _ : state) {
        StartOnBusiestVersus(dir);
        auto app = BootHeadless(dir);
        AddBot(*app, 1);
        eng::Runtime& runtime = app->GetRuntime();
        runtime.RunUntil([] { return GamePlayController::I() && GamePlayController::I()->IsLevelPVP(); },
                         60.0);
        if (!opponents)
            for (NpcController* npc : runtime.GetWorld().FindAllActive<NpcController>())
                npc->Owner().SetActive(false);
        runtime.RunUntil(Falling, 60.0);
        double fallSeconds = 0.0;
        uint64_t fallSteps = 0;
        for (int frame = 0; Falling() && frame < 60 * 120; ++frame) {
            uint64_t before = runtime.GetClock().fixedStepCount();
            Happenings was = Happenings::Now(runtime, breaks, Falling());
            long long allocBefore = g_allocations.load();
            auto start = std::chrono::steady_clock::now();
            runtime.Frame(kFrame);
            fallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            long long allocated = g_allocations.load() - allocBefore;
            uint64_t stepped = runtime.GetClock().fixedStepCount() - before;
            allocations += allocated;
            fallSteps += stepped;
            if (!was.ended && Happenings::Now(runtime, breaks, Falling()) == was) {
                steadyAllocations += allocated;
                steadySteps += stepped;
            }
        }
        state.SetIterationTime(fallSteps ? fallSeconds / static_cast<double>(fallSteps) : 0.0);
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
    NpcEventManager::OnNpcBoneBroken.Remove(&breaks);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_VersusFallFixedStep)
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarksWithinAllocationBudget(argc, argv); }
