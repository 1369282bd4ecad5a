// Updating 1,000 running tweens (endless ping-pong moves of transforms and float tweens of component
// fields) through the runtime's TweenManager, and the heap allocations of a steady-state update
// (target: none).
#include "AllocationCounter.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/TweenManager.h"
#include "engine/routine/Tweens.h"

#include <benchmark/benchmark.h>

namespace {

class Meter : public eng::Component {
public:
    // Driven by the float tween on even objects, whose update callback copies it into colour.x. On
    // odd objects the colour tween writes the whole vector instead, so no two tweens write the
    // same field.
    float level = 0.0f;
    glm::vec4 colour{1.0f};
};

struct Fixture {
    Fixture() {
        runtime.Scenes().AddToBuild("Bench", [](eng::Scene&) {});
        runtime.Scenes().Load(0, eng::LoadSceneMode::Single);
        runtime.RunFrames(2);
        // Each object gets one move and one value tween, 1,000 in all for 500 objects.
        for (int i = 0; i < 500; ++i) {
            eng::SceneObject* object = eng::SceneObject::Create("Mover");
            // Distance and duration grow with i, up to 5.99 units in 1.499 s for the last object,
            // so the moves reach their turning points in different updates instead of all in one.
            eng::Tweens::LocalMove(object->GetTransform(), {0.0f, 1.0f + i * 0.01f, 0.0f}, 1.0f + i * 0.001f)
                .SetLoops(-1, eng::LoopType::Yoyo);
            Meter* meter = object->AddComponent<Meter>();
            if (i % 2 == 0) {
                // The lambdas capture the raw component pointer, so the meter has to outlive its
                // endless tween. Here both last as long as the fixture's runtime.
                eng::Tweens::To([meter] { return meter->level; }, [meter](float v) { meter->level = v; },
                                1.0f, 0.7f)
                    .SetTarget(meter)
                    .SetEase(eng::Ease::InOutSine)
                    .SetLoops(-1, eng::LoopType::Restart)
                    .OnUpdate([meter] { meter->colour.x = meter->level; });
            } else {
                eng::Tweens::To([meter] { return meter->colour; },
                                [meter](const glm::vec4& c) { meter->colour = c; },
                                glm::vec4(0.0f, 0.5f, 1.0f, 0.0f), 0.9f)
                    .SetTarget(meter)
                    .SetLoops(-1, eng::LoopType::Yoyo)
                    .SetUpdate(true);
            }
        }
        runtime.RunFrames(10);  // every tween has started and every list has its steady size
    }
    eng::Runtime runtime;
};

void BM_TweenUpdate(benchmark::State& state) {
    Fixture fixture;
    eng::TweenManager& tweens = fixture.runtime.Tweens();
    long long updates = 0;
    // Taken after the fixture's ten warm-up frames, so the cost of creating and starting the
    // tweens is not counted.
    long long before = g_allocations.load();
    for (auto _ : state) {
        // Both deltas are the same 1/60 s, so a tween moves by an equal step whichever of them it
        // follows.
        tweens.Update(1.0 / 60.0, 1.0 / 60.0);
        ++updates;
    }
    state.counters["allocations_per_update"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(updates);
    state.counters["tweens"] = static_cast<double>(tweens.ActiveCount());
}
BENCHMARK(BM_TweenUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
