// The sound's cost: one frame's mix of 32 playing voices on the loopback device (placing every
// voice, rendering 1/60 s and the master chain's gain and limiter over it; target 0.1 ms), and
// synthesising every take of every clip of the game's content (target 100 ms of one core's work;
// the game spreads it over the worker threads, off the start-up path).
#include "app/ContentPaths.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MasterChain.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <stdexcept>

namespace {

// Throws the loader's message when sounds.json can't be loaded, so neither benchmark goes on to
// time an empty set of recipes.
std::vector<eng::SoundRecipe> GameRecipes() {
    std::string error;
    auto recipes = eng::SoundRecipes::Load(ContentPaths::File(ContentPaths::Find(), "sounds.json"), error);
    if (!recipes) throw std::runtime_error(error);
    return *recipes;
}

void Mix32Voices(benchmark::State& state, float reverb) {
    eng::Runtime runtime;
    runtime.Scenes().AddToBuild("Bench", [](eng::Scene&) {});
    runtime.Scenes().Load(0, eng::LoadSceneMode::Single);
    runtime.RunFrames(2);
    auto clips = eng::SoundSynth::Build(GameRecipes());
    eng::SceneObject::Create("Ears")->AddComponent<eng::AudioListener>();
    std::vector<std::shared_ptr<const eng::AudioClip>> pool;
    for (auto& [name, variants] : clips) pool.insert(pool.end(), variants.begin(), variants.end());
    for (int i = 0; i < eng::AudioDevice::kVoices; ++i) {
        auto* source = eng::SceneObject::Create("Voice")->AddComponent<eng::AudioSource>();
        source->clip = pool[i % pool.size()];
        source->loop = true;
        source->spatialBlend = i % 2 ? 1.0f : 0.0f;
        source->GetTransform().SetPosition({std::sin(i * 0.7f) * 5.0f, 0.0f, std::cos(i * 0.7f) * 5.0f});
        source->volume = 0.03f;
        // The placed half in the reverb, as the game's bystanders and opponents are.
        source->reverbZoneMix = i % 2 ? reverb : 0.0f;
        source->Play();
    }
    eng::AudioSystem& audio = runtime.GetAudio();
    audio.Master().SetEnabled(true);
    audio.Master().SetGainDb(16.0f);
    for (auto _ : state) audio.EndFrame(1.0 / 60.0);
    state.counters["frames_rendered"] = static_cast<double>(audio.RenderedFrames());
}
void BM_Mix32Voices(benchmark::State& state) { Mix32Voices(state, 0.0f); }
BENCHMARK(BM_Mix32Voices)->Unit(benchmark::kMillisecond);
void BM_Mix32VoicesHalfInTheReverb(benchmark::State& state) { Mix32Voices(state, 1.0f); }
BENCHMARK(BM_Mix32VoicesHalfInTheReverb)->Unit(benchmark::kMillisecond);

void BM_MasterChainOneFrame(benchmark::State& state) {
    eng::MasterChain chain;
    chain.SetEnabled(true);
    chain.SetGainDb(20.0f);
    std::vector<float> block(800 * 2);
    for (size_t i = 0; i < block.size(); ++i) block[i] = 0.3f * std::sin(static_cast<float>(i) * 0.05f);
    for (auto _ : state) {
        chain.Process(block.data(), 800);
        benchmark::DoNotOptimize(block.data());
    }
}
BENCHMARK(BM_MasterChainOneFrame)->Unit(benchmark::kMillisecond);

void BM_SynthesiseEveryClip(benchmark::State& state) {
    auto recipes = GameRecipes();
    // Loading the recipes stays outside the loop, while freeing each built set counts towards its
    // iteration.
    for (auto _ : state) benchmark::DoNotOptimize(eng::SoundSynth::Build(recipes));
}
BENCHMARK(BM_SynthesiseEveryClip)->Unit(benchmark::kMillisecond);

void BM_SynthesiseEveryTakeOnOneCore(benchmark::State& state) {
    auto recipes = GameRecipes();
    for (auto _ : state)
        for (const eng::SoundRecipe& recipe : recipes)
            for (int v = 0; v < recipe.variants; ++v) benchmark::DoNotOptimize(eng::SoundSynth::Render(recipe, v));
}
BENCHMARK(BM_SynthesiseEveryTakeOnOneCore)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
