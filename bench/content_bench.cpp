// Loading the shipped content and solving each of its levels, as levelcheck does.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "game/content/ContentLoader.h"
#include "game/content/LevelMeasure.h"
#include "game/content/LevelPuzzle.h"
#include "game/content/LevelSolver.h"

namespace {

const std::filesystem::path CONTENT = std::filesystem::path(HOUSE_SOURCE_DIR) / "content";

// Loaded on the first call and kept for the whole process, so the returned reference stays valid
// and the benchmarks that call this before their loop leave loading out of their time. A result
// with problems is kept too, so every later call throws again.
const house::GameContent& Shipped() {
    static const house::ContentLoadResult loaded = house::ContentLoader::Load(CONTENT);
    if (!loaded.Ok())
        throw std::runtime_error("the shipped content does not load: " + loaded.problems.front().ToString());
    return *loaded.content;
}

void BM_LoadShippedContent(benchmark::State& state) {
    for (auto _ : state) {
        // Loads directly rather than through Shipped(), whose kept result would leave nothing to
        // time.
        house::ContentLoadResult loaded = house::ContentLoader::Load(CONTENT);
        benchmark::DoNotOptimize(loaded.content);
    }
}
BENCHMARK(BM_LoadShippedContent)->Unit(benchmark::kMillisecond);

// Arg = level index. Includes building the level's candidate placements.
void BM_SolveShippedLevel(benchmark::State& state) {
    const house::GameContent& content = Shipped();
    house::LevelPuzzle puzzle(content, static_cast<int>(state.range(0)));
    size_t states = 0;
    for (auto _ : state) {
        house::LevelSolver solver(puzzle);
        house::SolveResult result = solver.Solve();
        // SkipWithError does not leave the loop body: the line below still runs, and the loop ends
        // at its next check.
        if (!result.solved) state.SkipWithError(result.reason.c_str());
        states = result.statesVisited;
    }
    state.counters["states"] = static_cast<double>(states);
}
// Both ends are included, so this makes 41 runs, for indices 0 to 40. The range is not read from
// content.levels.
BENCHMARK(BM_SolveShippedLevel)->DenseRange(0, 40)->Unit(benchmark::kMicrosecond);

void BM_SolveAllShippedLevels(benchmark::State& state) {
    const house::GameContent& content = Shipped();
    for (auto _ : state)
        for (size_t i = 0; i < content.levels.size(); ++i) {
            // Built inside the timed loop, so one iteration covers making and solving every
            // puzzle.
            house::LevelPuzzle puzzle(content, static_cast<int>(i));
            benchmark::DoNotOptimize(house::LevelSolver(puzzle).Solve().solved);
        }
}
BENCHMARK(BM_SolveAllShippedLevels)->Unit(benchmark::kMillisecond);

// What levelcheck spends judging the ramp: every drop sequence of every level.
void BM_MeasureAllShippedLevels(benchmark::State& state) {
    const house::GameContent& content = Shipped();
    size_t states = 0;
    for (auto _ : state) {
        // Starts again on each pass, so the counter is one pass's total: levels of 10 and 20
        // states report 30, however many iterations run.
        states = 0;
        for (size_t i = 0; i < content.levels.size(); ++i) {
            house::LevelPuzzle puzzle(content, static_cast<int>(i));
            states += house::LevelMeasure(puzzle, content.levels[i].doorHints).Measure().reachableStates;
        }
    }
    state.counters["states"] = static_cast<double>(states);
}
BENCHMARK(BM_MeasureAllShippedLevels)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
