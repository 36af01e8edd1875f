// Frame loop and routine costs.
#include <benchmark/benchmark.h>

#include "backends/headless/HeadlessRuntime.h"
#include "engine/core/Context.h"
#include "engine/routine/Scheduler.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace {

// Times HeadlessRuntime::Step under three loads: a thousand components with a trivial update, a
// routine started and finished in each iteration, and a hundred long-waiting routines. Each
// benchmark makes its own runtime before it creates objects or starts routines.
class Idle : public engine::Component {
public:
    void OnUpdate() override { benchmark::DoNotOptimize(++ticks); }
    int ticks = 0;
};

void FrameLoop_1000IdleComponents(benchmark::State& state) {
    engine::HeadlessRuntime runtime;
    for (int i = 0; i < 1000; ++i) engine::SceneObject::Create("idle")->AddComponent<Idle>();
    // Two frames run ahead of the timed loop, so work done once for new objects stays out of the
    // figure.
    runtime.RunFrames(2);
    for (auto _ : state) runtime.Step();
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(FrameLoop_1000IdleComponents);

engine::Routine WaitFrames(int frames) {
    for (int i = 0; i < frames; ++i) co_await engine::NextFrame{};
}

void Routine_StartAndFinish(benchmark::State& state) {
    engine::HeadlessRuntime runtime;
    for (auto _ : state) {
        engine::SharedRoutines::Start(WaitFrames(1));
        runtime.Step();
    }
}
BENCHMARK(Routine_StartAndFinish);

void Routine_Resume(benchmark::State& state) {
    engine::HeadlessRuntime runtime;
    // With 1 << 30 waits, about a billion, these routines are still waiting when the loop ends.
    for (int i = 0; i < 100; ++i) engine::SharedRoutines::Start(WaitFrames(1 << 30));
    for (auto _ : state) runtime.Step();
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(Routine_Resume);

}  // namespace

BENCHMARK_MAIN();
