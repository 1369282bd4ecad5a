// Drawing the fall through the busiest level at 540x960 with no display (the offscreen driver on
// this machine's software GL): the renderer's time per frame (building the draw list and issuing
// the GL calls, which with a software driver includes the driver's vertex work), the draw list's
// share alone, draw calls, triangles and heap allocations, and the whole frame with the
// rasteriser's work, up to the swap.
#include "AllocationCounter.h"

#include "app/AutoPlayer.h"
#include "app/GameApp.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Letterbox.h"
#include "engine/platform/Window.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/GlRenderer.h"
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
constexpr int kWidth = 540, kHeight = 960;

// Times the renderer it wraps and counts what it allocates.
class TimedRenderer : public eng::FrameRenderer {
public:
    explicit TimedRenderer(std::unique_ptr<eng::GlRenderer> inner) : gl(std::move(inner)) {}
    void Render(const eng::World& world) override {
        // The scene's half alone: the draw list, built once more into a list of its own.
        auto buildStart = std::chrono::steady_clock::now();
        eng::DrawListBuilder::Build(world, list);
        buildSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - buildStart).count();
        long long before = g_allocations.load();
        auto start = std::chrono::steady_clock::now();
        gl->Render(world);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allocations = g_allocations.load() - before;
    }
    std::unique_ptr<eng::GlRenderer> gl;
    eng::DrawList list;
    double buildSeconds = 0.0;
    double seconds = 0.0;
    long long allocations = 0;
};

bool Falling() {
    GamePlayController* round = GamePlayController::I();
    PlayerController* player = round ? round->PlayerController() : nullptr;
    return player && player->PlayerMovement() && player->PlayerMovement()->IsFall() &&
           GameMaster::I()->TypeStateGame() == TypeStateGame::Playing;
}

void BM_DrawTheFallInTheBusiestLevel(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() /
                       ("bonefall-render-bench-" + std::to_string(::getpid())))
                          .string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    AppOptions options;
    options.headless = true;
    options.dataDir = dir;
    options.seed = 7;
    options.seedSet = true;
    {
        // A save that starts on the busiest level.
        GameApp app(options);
        std::string error;
        if (!app.Prepare(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        app.Boot();
        app.GetRuntime().RunUntil([] { return DataManager::I() != nullptr; }, 5.0);
        DataManager::I()->SaveData().Level = kBusiestLevel;
        DataManager::I()->Save();
    }
    GameApp app(options);
    std::string error;
    if (!app.Prepare(error) || !app.OpenWindow(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::unique_ptr<eng::GlRenderer> gl = eng::GlRenderer::Create(app.GetWindow()->Gles(), error);
    if (!gl) {
        state.SkipWithError(error.c_str());
        return;
    }
    gl->SetTarget(kWidth, kHeight, eng::Letterbox::Fit(kWidth, kHeight, 9.0f / 16.0f));
    auto timed = std::make_unique<TimedRenderer>(std::move(gl));
    TimedRenderer* renderer = timed.get();
    eng::Runtime& runtime = app.GetRuntime();
    runtime.SetRenderer(std::move(timed));
    app.Boot();
    eng::SceneObject* driver = runtime.GetWorld().CreateObject("AutoPlayer", &runtime.Scenes().Survivors());
    driver->AddComponent<AutoPlayer>()->rounds = 1;
    runtime.RunUntil(Falling, 60.0);
    // Into the fall, past the first frames that upload the meshes.
    for (int i = 0; i < 30 && Falling(); ++i) runtime.Frame(kFrame);

    double buildSeconds = 0.0, frameSeconds = 0.0, drawCalls = 0.0, triangles = 0.0, allocations = 0.0;
    long long frames = 0;
    for (auto _ : state) {
        if (!Falling()) {
            state.SkipWithError("the fall ended before the measurement");
            break;
        }
        auto start = std::chrono::steady_clock::now();
        runtime.Frame(kFrame);
        app.GetWindow()->Swap();
        frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(renderer->seconds);
        buildSeconds += renderer->buildSeconds;
        drawCalls += renderer->gl->LastDrawCalls();
        for (const eng::DrawItem& item : renderer->gl->LastList().items) triangles += item.mesh->TriangleCount();
        allocations += static_cast<double>(renderer->allocations);
        ++frames;
    }
    if (frames > 0) {
        double n = static_cast<double>(frames);
        state.counters["draw_calls"] = drawCalls / n;
        state.counters["triangles"] = triangles / n;  // each drawn once more for the shadow map
        state.counters["allocs_per_frame"] = allocations / n;
        state.counters["frame_ms"] = frameSeconds / n * 1000.0;
        state.counters["draw_list_ms"] = buildSeconds / n * 1000.0;
    }
    std::filesystem::remove_all(dir);
}
// A fall lasts a few hundred frames; measure well inside it.
BENCHMARK(BM_DrawTheFallInTheBusiestLevel)->UseManualTime()->Iterations(120)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
