// Reading and writing the save record: the everyday small one, and one whose ad counters grew to
// 100,000 entries (about 1 MB), which must load in time linear in its size.
#include "game/progression/SaveData.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

std::string SaveWithCounters(int entries) {
    std::string keys, values;
    for (int i = 0; i < entries; ++i) {
        keys += (i ? "," : "") + std::to_string(i);
        values += (i ? "," : "") + std::to_string(i % 7);
    }
    return R"({"Level":12,"Gem":4000,"SkinAdsDatas":{"keyData":[)" + keys + R"(],"valueData":[)" + values +
           "]}}";
}

void BM_LoadSave(benchmark::State& state) {
    const std::string text = SaveWithCounters(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        SaveData record;
        bool ok = record.LoadFromJson(text);
        benchmark::DoNotOptimize(ok);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_LoadSave)->Arg(15)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_WriteSave(benchmark::State& state) {
    SaveData record;
    record.LoadFromJson(SaveWithCounters(static_cast<int>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(record.ToJson());
}
BENCHMARK(BM_WriteSave)->Arg(15)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
