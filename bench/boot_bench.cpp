// Boot to the first frame with the home screen up (the authored 6 s loading bar aside): content
// loading and checking, the scene builds and the frames until the home panel is shown.
#include "app/GameApp.h"
#include "engine/core/Runtime.h"
#include "game/ui/UIManager.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <unistd.h>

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

}  // namespace

BENCHMARK_MAIN();
