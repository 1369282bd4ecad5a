// A versus fall under real physics: the cost of a fixed step in the busiest versus level while the
// player and every opponent fall as ragdolls (the frame's logic included), against the same fall
// with the opponents taken out; and the heap allocations of the steady steps, those of the frames
// in which nothing happened but the fall.
#include "AllocationCounter.h"

#include "app/AutoPlayer.h"
#include "app/GameApp.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/services/AdPresenter.h"
#include "engine/services/AudioAdPresenter.h"
#include "engine/services/ServiceHub.h"
#include "game/flow/GameMaster.h"
#include "game/flow/GamePlayController.h"
#include "game/npc/NpcController.h"
#include "game/npc/NpcEventManager.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerMovement.h"
#include "game/progression/DataManager.h"
#include "game/ui/PanelInGame.h"
#include "game/ui/UIManager.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

constexpr int kBusiestVersus = 2;  // versus_03: six opponents over the most shelves
constexpr double kFrame = 1.0 / 60.0;

std::string FreshDir() {
    std::string dir =
        (std::filesystem::temp_directory_path() / ("bonefall-versus-bench-" + std::to_string(::getpid())))
            .string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

std::unique_ptr<GameApp> Boot(const std::string& dir, bool withBot) {
    AppOptions options;
    options.headless = true;
    options.dataDir = dir;
    options.seed = 7;
    options.seedSet = true;
    auto app = std::make_unique<GameApp>(options);
    std::string error;
    if (!app->Prepare(error)) return nullptr;
    app->Boot();
    if (withBot) {
        eng::Runtime& runtime = app->GetRuntime();
        auto* bot = runtime.GetWorld()
                        .CreateObject("AutoPlayer", &runtime.Scenes().Survivors())
                        ->AddComponent<AutoPlayer>();
        bot->rounds = 1;
        bot->versusEvery = 1;
    }
    return app;
}

bool Falling() {
    GamePlayController* round = GamePlayController::I();
    PlayerController* player = round ? round->PlayerController() : nullptr;
    return player && player->PlayerMovement() && player->PlayerMovement()->IsFall() && round->IsLevelPVP() &&
           GameMaster::I()->TypeStateGame() == TypeStateGame::Playing;
}

// What a frame can bring besides the fall itself. A frame that changes any of it is an event frame
// (a break draws its words, sounds and logs; its slow motion and X-ray window open and close; the
// round ends; an ad comes or goes) and may allocate; every other frame of the fall is steady.
struct Happenings {
    int breaks = 0;  // the opponents' and the player's
    float timeScale = 1.0f;
    bool xRay = false;
    bool ended = false;
    bool adCard = false, adBanner = false, audioAd = false;

    bool operator==(const Happenings&) const = default;
};

Happenings Now(eng::Runtime& runtime, int opponentBreaks) {
    Happenings now;
    GamePlayController* round = GamePlayController::I();
    UIManager* ui = UIManager::I();
    PanelInGame* hud = ui ? ui->GetPanel<PanelInGame>() : nullptr;
    const eng::ServiceHub& services = runtime.GetServices();
    now.breaks = opponentBreaks + (round ? round->GetGameScore() : 0);
    now.timeScale = eng::Time::timeScale();
    now.xRay = hud && hud->IsXRayActive();
    now.ended = !round || round->IsEndGame() || !Falling();
    now.adCard = services.adPresenter && services.adPresenter->CardShowing();
    now.adBanner = services.adPresenter && services.adPresenter->BannerShowing();
    now.audioAd = services.audioAdPresenter && services.audioAdPresenter->SpotPlaying();
    return now;
}

// Arg 1: the opponents fall too; 0: they are taken out before the player jumps.
void BM_VersusFallFixedStep(benchmark::State& state) {
    const bool opponents = state.range(0) == 1;
    std::string dir = FreshDir();
    {
        auto app = Boot(dir, false);
        app->GetRuntime().RunUntil([] { return DataManager::I() != nullptr; }, 5.0);
        DataManager::I()->SaveData().PVPLevel = kBusiestVersus;
        DataManager::I()->Save();
    }
    int breaks = 0;
    NpcEventManager::OnNpcBoneBroken.Add(&breaks, [&breaks](NpcController&, TypeBone) { ++breaks; });
    for (auto _ : state) {
        auto app = Boot(dir, true);
        eng::Runtime& runtime = app->GetRuntime();
        runtime.RunUntil([] { return GamePlayController::I() && GamePlayController::I()->IsLevelPVP(); },
                         60.0);
        if (!opponents)
            for (NpcController* npc : runtime.GetWorld().FindAllActive<NpcController>())
                npc->Owner().SetActive(false);
        runtime.RunUntil(Falling, 60.0);
        double seconds = 0.0;
        uint64_t steps = 0, steadySteps = 0;
        long long allocations = 0, steadyAllocations = 0;
        for (int frame = 0; Falling() && frame < 60 * 120; ++frame) {
            uint64_t before = runtime.GetClock().fixedStepCount();
            Happenings was = Now(runtime, breaks);
            long long allocBefore = g_allocations.load();
            auto start = std::chrono::steady_clock::now();
            runtime.Frame(kFrame);
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            long long allocated = g_allocations.load() - allocBefore;
            uint64_t stepped = runtime.GetClock().fixedStepCount() - before;
            allocations += allocated;
            steps += stepped;
            if (!was.ended && Now(runtime, breaks) == was) {
                steadyAllocations += allocated;
                steadySteps += stepped;
            }
        }
        state.SetIterationTime(steps ? seconds / static_cast<double>(steps) : 0.0);
        state.counters["steps"] = static_cast<double>(steps);
        state.counters["allocs_per_step"] = steps ? static_cast<double>(allocations) / steps : 0.0;
        // Steps of the frames in which nothing happened, and what they allocated: the budget is 0.
        state.counters["steady_steps"] = static_cast<double>(steadySteps);
        state.counters["steady_allocs"] = static_cast<double>(steadyAllocations);
    }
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

BENCHMARK_MAIN();
