// Boot to the first frame with the home screen up (the authored 6 s loading bar aside): content
// loading and checking, the scene builds and the frames until the home panel is shown.
#include "app/ContentPaths.h"
#include "app/GameApp.h"
#include "app/GameUiArt.h"
#include "engine/core/Runtime.h"
#include "engine/core/TaskGroup.h"
#include "game/ui/UIManager.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

void BM_BootToHomeScreen(benchmark::State& state) {
    std::string dir =
        (std::filesystem::temp_directory_path() / ("bonefall-boot-bench-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(dir);
    int frames = 0;
    for (auto _ : state) {
        AppOptions options;
        options.headless = true;
        options.dataDir = dir;
        GameApp app(options);
        std::string error;
        if (!app.Prepare(error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        app.Boot();
        frames = 0;
        while (!(UIManager::I() && !UIManager::I()->ActivePanelNames().empty()) && frames < 600) {
            app.GetRuntime().Frame(1.0 / 60.0);
            ++frames;
        }
    }
    state.counters["frames"] = frames;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_BootToHomeScreen)->Unit(benchmark::kMillisecond);

// The UI's sprites and glyph atlas, painted on one thread (0) and on the default workers (-1): the
// work that runs beside the window's and shaders' start on the way to the first frame.
void BM_PaintUiArt(benchmark::State& state) {
    const unsigned workers =
        state.range(0) < 0 ? eng::TaskGroup::DefaultWorkers() : static_cast<unsigned>(state.range(0));
    std::vector<std::string> skins;
    for (int i = 0; i < 15; ++i)
        skins.push_back("skin_" + std::to_string(i));  // a portrait each, as the game's
    for (auto _ : state) {
        GameUiArt art(ContentPaths::Find(), skins, workers);
        std::string error;
        if (!art.Finish(error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(art.Sprites().Pixels().data());
    }
    state.counters["workers"] = workers;
}
BENCHMARK(BM_PaintUiArt)->Arg(0)->Arg(-1)->Unit(benchmark::kMillisecond);

// From starting the program to its first frame drawn and read back offscreen (the picture's line on
// its output): the process, the window and GL context, the shaders, content and the first draw.
// The PNG's compression is in it too.
void BM_ProcessStartToFirstDrawnFrame(benchmark::State& state) {
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "bonefall";
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("bonefall-start-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string command = "'" + program.string() + "' --headless --data-dir '" + dir.string() +
                          "' --screenshot '" + (dir / "first.png").string() + "' --at 0 2>/dev/null";
    for (auto _ : state) {
        std::filesystem::remove(dir / "save.chop");
        auto start = std::chrono::steady_clock::now();
        FILE* out = ::popen(command.c_str(), "r");
        if (!out) {
            state.SkipWithError("could not start the program");
            break;
        }
        char line[512];
        bool seen = false;
        while (!seen && std::fgets(line, sizeof line, out)) seen = std::string(line).find("\"screenshot\"") != std::string::npos;
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ::pclose(out);
        if (!seen) {
            state.SkipWithError("the program drew no frame");
            break;
        }
        state.SetIterationTime(seconds);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ProcessStartToFirstDrawnFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
