#pragma once
// The budget of no heap allocation in a steady frame or step. A benchmark that counts one says so
// on standard error and the program exits non-zero, so neither tools/figures nor a person running
// it can miss it among the counters.
#include <benchmark/benchmark.h>

#include <cstdio>

inline bool& AllocationBudgetBroken() {
    static bool broken = false;
    return broken;
}

// `allocations`: what the benchmark's steady frames or steps allocated in all.
inline void RequireNoSteadyAllocations(const char* benchmark, double allocations, const char* steady) {
    if (allocations <= 0.0) return;
    AllocationBudgetBroken() = true;
    std::fprintf(stderr, "%s: %.0f heap allocations in %s, against a budget of none\n", benchmark,
                 allocations, steady);
}

// The body of BENCHMARK_MAIN, failing the program when a budget of none was broken.
inline int RunBenchmarksWithinAllocationBudget(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return AllocationBudgetBroken() ? 1 : 0;
}
