// Drawing the fall through the busiest level at 540x960 with no display (the offscreen driver on
// this machine's software GL): the renderer's time per frame (building the draw list and issuing
// the GL calls, which with a software driver includes the driver's vertex work), as wall time and
// as the CPU time of the thread that draws (what the renderer costs the game's thread, without the
// waits for the driver's rasteriser threads, which a busy machine stretches), the draw list's
// share alone, draw calls, triangles and heap allocations, and the whole frame with the
// rasteriser's work, up to the swap. The HUD is drawn over it: its draw calls and quads are counted
// apart, and its heap allocations with the rest.
#include "AllocationBudget.h"
#include "AllocationCounter.h"
#include "Happenings.h"

#include "app/AutoPlayer.h"
#include "app/ContentPaths.h"
#include "app/GameApp.h"
#include "app/GameUiArt.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Letterbox.h"
#include "engine/platform/Window.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/UiRenderer.h"
#include "game/flow/GameMaster.h"
#include "game/flow/GamePlayController.h"
#include "game/player/CameraManager.h"
#include "game/player/CameraXRayUI.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerMovement.h"
#include "game/progression/DataManager.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

constexpr int kBusiestLevel = 16;  // level_14: the most solids, props and characters
constexpr double kFrame = 1.0 / 60.0;
constexpr int kWidth = 540, kHeight = 960;

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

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
        double cpuStart = ThreadSeconds();
        gl->Render(world);
        cpuSeconds = ThreadSeconds() - cpuStart;
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allocations = g_allocations.load() - before;
    }
    std::unique_ptr<eng::GlRenderer> gl;
    eng::DrawList list;
    double buildSeconds = 0.0;
    double seconds = 0.0;
    double cpuSeconds = 0.0;
    long long allocations = 0;
};

bool Falling() {
    GamePlayController* round = GamePlayController::I();
    PlayerController* player = round ? round->PlayerController() : nullptr;
    return player && player->PlayerMovement() && player->PlayerMovement()->IsFall() &&
           GameMaster::I()->TypeStateGame() == TypeStateGame::Playing;
}

bool XRayShown() {
    CameraManager* cameras = CameraManager::I();
    CameraXRayUI* window = cameras ? cameras->CameraXRay() : nullptr;
    return window && window->Owner().ActiveInHierarchy();
}

// range(0): 0 a steady stretch of the fall; 1 the frames of a later X-ray close-up, which also draw
// the X-ray window's picture.
void BM_DrawTheFallInTheBusiestLevel(benchmark::State& state) {
    const bool closeUp = state.range(0) == 1;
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
    if (!gl || !GameUiArt::Install(gl->Ui(), ContentPaths::Find(), {}, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    gl->SetTarget(kWidth, kHeight, eng::Letterbox::Fit(kWidth, kHeight, 9.0f / 16.0f));
    auto timed = std::make_unique<TimedRenderer>(std::move(gl));
    TimedRenderer* renderer = timed.get();
    eng::Runtime& runtime = app.GetRuntime();
    runtime.SetRenderer(std::move(timed));
    app.Boot();
    app.FinishSounds();
    eng::SceneObject* driver = runtime.GetWorld().CreateObject("AutoPlayer", &runtime.Scenes().Survivors());
    driver->AddComponent<AutoPlayer>()->rounds = 1;
    runtime.RunUntil(Falling, 60.0);
    // Into the fall, past the first frames that upload the meshes and the first X-ray close-up,
    // which draws the bones for the first time: what follows is a steady fall.
    for (int i = 0; i < 30 && Falling(); ++i) runtime.Frame(kFrame);
    runtime.RunUntil([] { return !Falling() || XRayShown(); }, 20.0);
    runtime.RunUntil([] { return !Falling() || !XRayShown(); }, 20.0);
    if (closeUp) {
        runtime.RunUntil([] { return !Falling() || XRayShown(); }, 30.0);
        // Past the frames in which the window's camera flies in.
        for (int i = 0; i < 10; ++i) runtime.Frame(kFrame);
    }

    double buildSeconds = 0.0, cpuSeconds = 0.0, frameSeconds = 0.0, drawCalls = 0.0, triangles = 0.0, allocations = 0.0;
    long long frames = 0, xRayFrames = 0, steadyFrames = 0;
    double steadyAllocations = 0.0;
    double uiDrawCalls = 0.0, uiQuads = 0.0;
    for (auto _ : state) {
        if (!Falling() || (closeUp && !XRayShown())) {
            state.SkipWithError(closeUp ? "no second X-ray close-up to measure" : "the fall ended before the measurement");
            break;
        }
        Happenings was = Happenings::Now(runtime, 0, Falling());
        auto start = std::chrono::steady_clock::now();
        runtime.Frame(kFrame);
        app.GetWindow()->Swap();
        frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(renderer->seconds);
        buildSeconds += renderer->buildSeconds;
        cpuSeconds += renderer->cpuSeconds;
        drawCalls += renderer->gl->LastDrawCalls();
        uiDrawCalls += renderer->gl->Ui().LastDrawCalls();
        uiQuads += static_cast<double>(renderer->gl->Ui().LastBatch().QuadCount());
        triangles += static_cast<double>(renderer->gl->LastTriangles());
        allocations += static_cast<double>(renderer->allocations);
        // A frame in which a bone broke, an ad came or went or the window opened may allocate.
        if (!was.ended && Happenings::Now(runtime, 0, Falling()) == was) {
            ++steadyFrames;
            steadyAllocations += static_cast<double>(renderer->allocations);
        }
        ++frames;
        if (XRayShown()) ++xRayFrames;
    }
    if (frames > 0) {
        double n = static_cast<double>(frames);
        state.counters["draw_calls"] = drawCalls / n;
        state.counters["ui_draw_calls"] = uiDrawCalls / n;
        state.counters["ui_quads"] = uiQuads / n;
        state.counters["triangles"] = triangles / n;  // every pass: shadow map, render textures, main view
        state.counters["allocs_per_frame"] = allocations / n;
        state.counters["steady_frames"] = static_cast<double>(steadyFrames);
        state.counters["steady_allocs"] = steadyAllocations;
        RequireNoSteadyAllocations(__func__, steadyAllocations,
                                   closeUp ? "steady frames of the close-up" : "steady frames");
        state.counters["frame_ms"] = frameSeconds / n * 1000.0;
        state.counters["draw_list_ms"] = buildSeconds / n * 1000.0;
        state.counters["render_cpu_ms"] = cpuSeconds / n * 1000.0;
        state.counters["xray_frames"] = static_cast<double>(xRayFrames);
    }
    std::filesystem::remove_all(dir);
}
// A fall lasts a few hundred frames; measure well inside it. A close-up lasts about 130 frames.
BENCHMARK(BM_DrawTheFallInTheBusiestLevel)->Arg(0)->UseManualTime()->Iterations(120)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawTheFallInTheBusiestLevel)->Arg(1)->UseManualTime()->Iterations(60)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarksWithinAllocationBudget(argc, argv); }
