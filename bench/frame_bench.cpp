// A headless frame of the runtime with 5,000 components updating and 1,000 routines waiting, and the
// heap allocations of a steady-state frame (target: none).
#include "AllocationCounter.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"

#include <benchmark/benchmark.h>

namespace {

class Spinner : public eng::Component {
public:
    // Scaling by the frame's delta time makes the turn 90 degrees per second: 1.5 degrees in a
    // frame of 1/60 s.
    void OnUpdate() override { GetTransform().Rotate({0.0f, 90.0f * eng::Time::deltaTime(), 0.0f}); }
};

class Waiter : public eng::Component {
public:
    // Stays false for the whole benchmark, so WaitFlag never gets past its wait.
    bool flag = false;
    eng::Routine WaitLong() {
        // At 1/60 s a frame, one wait spans about 60,000 frames, and the loop then starts another,
        // so the routine never ends.
        for (;;) co_await eng::WaitForSeconds(1000.0f);
    }
    eng::Routine WaitFlag() {
        co_await eng::WaitUntil([this] { return flag; });
    }
};

struct Fixture {
    Fixture() {
        runtime.Scenes().AddToBuild("Bench", [](eng::Scene& scene) {
            for (int i = 0; i < 5000; ++i) scene.CreateObject("Spinner")->AddComponent<Spinner>();
        });
        runtime.Scenes().Load(0, eng::LoadSceneMode::Single);
        runtime.RunFrames(3);
        // Two endless routines on each of 500 objects make the 1,000 waiting ones. They are
        // created after the load, which runs in Single mode, and so join the scene that is already
        // running.
        for (int i = 0; i < 500; ++i) {
            Waiter* w = eng::SceneObject::Create("Waiter")->AddComponent<Waiter>();
            w->StartRoutine(w->WaitLong());
            w->StartRoutine(w->WaitFlag());
        }
        runtime.RunFrames(10);  // warm up every list to its steady size
    }
    eng::Runtime runtime;
};

void BM_HeadlessFrame(benchmark::State& state) {
    Fixture fixture;
    long long frames = 0;
    // Read after the fixture is built, so that setup and warm-up allocations stay out of the
    // average.
    long long before = g_allocations.load();
    for (auto _ : state) {
        fixture.runtime.Frame(1.0 / 60.0);
        ++frames;
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(frames);
    state.counters["routines"] = static_cast<double>(fixture.runtime.Routines().ActiveCount());
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
