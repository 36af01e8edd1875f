// The include check over this tree, as its CTest runs it on every build: reading every source,
// then judging the includes against the layers and the folder graph.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tools/includecheck/IncludeCheck.h"

namespace {

const std::filesystem::path ROOT = std::filesystem::path(HOUSE_SOURCE_DIR);

void BM_ScanSourceTree(benchmark::State& state) {
    for (auto _ : state) {
        includecheck::IncludeScan scan = includecheck::IncludeCheck::Scan(ROOT);
        benchmark::DoNotOptimize(scan.includes.data());
    }
}
BENCHMARK(BM_ScanSourceTree)->Unit(benchmark::kMillisecond);

void BM_JudgeIncludes(benchmark::State& state) {
    const includecheck::IncludeScan scan = includecheck::IncludeCheck::Scan(ROOT);
    for (auto _ : state) {
        std::vector<std::string> problems = includecheck::IncludeCheck::Problems(scan);
        benchmark::DoNotOptimize(problems.data());
    }
    state.counters["files"] = static_cast<double>(scan.files);
    state.counters["includes"] = static_cast<double>(scan.includes.size());
}
BENCHMARK(BM_JudgeIncludes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
