// Tween phase cost: 250 live float and vec3 tweens stepped once a frame, ours beside tweeny and a
// flat array doing the same work (same values, ease and back-and-forth loops), with the heap allocations each frame
// makes counted by the global operator new below.
#include <benchmark/benchmark.h>

#include "support/CountingAllocator.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#include <tweeny/tweeny.h>
#include <glm/vec3.hpp>

#include "backends/headless/HeadlessRuntime.h"
#include "engine/core/Context.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace {

namespace tw = engine::tween;

// Measures the cost of 250 tweens per frame. Three cases move the same 125 floats and 125 vectors
// through the engine's tween manager, through tweeny and through a flat array; two more time a
// whole headless frame and the making and ending of tweens. The stepping cases build their tweens
// and run three frames before the timed loop. Inside the loops AllocationCount is read on both
// sides of the work, and the summed differences are reported per iteration.
constexpr size_t kFloats = 125;
constexpr size_t kVectors = 125;
constexpr float kFrame = 1.0f / 60;
// In seconds, like kFrame: one way takes about 120 frames and a full back-and-forth about 240.
constexpr float kDuration = 2.0f;

// The engine tweens' getters and setters hold raw pointers into these arrays, so a Values must
// stay in place while they are stepped.
struct Values {
    std::array<float, kFloats> floats{};
    std::array<glm::vec3, kVectors> vectors{};
};

void ReportAllocations(benchmark::State& state, int64_t allocations) {
    // kAvgIterations divides the total by the iteration count, so 500 allocations over 100
    // iterations show as 5.
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    // Each iteration counts as 250 items, which makes the item rate tweens per second.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kFloats + kVectors));
}

// The tween phase alone, as the frame loop calls it.
void Ours_Update250FloatVec3(benchmark::State& state) {
    engine::Context context;
    Values v;
    for (size_t i = 0; i < kFloats; ++i) {
        float* x = &v.floats[i];
        // The lambdas copy the pointer x, since x itself is gone after this pass of the loop. End
        // values run from 1 to 125, so no two floats follow the same path.
        tw::To([x] { return *x; }, [x](float value) { *x = value; }, 1.0f + static_cast<float>(i), kDuration)
            .SetEase(tw::Ease::InOutSine)
            .SetLoops(-1, tw::LoopType::Yoyo);
    }
    for (size_t i = 0; i < kVectors; ++i) {
        glm::vec3* p = &v.vectors[i];
        tw::To([p] { return *p; }, [p](glm::vec3 value) { *p = value; }, glm::vec3(1, 2, 3.0f + static_cast<float>(i)),
               kDuration)
            .SetEase(tw::Ease::InOutSine)
            .SetLoops(-1, tw::LoopType::Yoyo);
    }
    tw::TweenManager& manager = tw::TweenManager::Get();
    double now = 0;
    // The clock moves before Update, so the tweens are stepped with this frame's time.
    auto frame = [&] {
        now += kFrame;
        engine::Time::Advance(kFrame, now);
        manager.Update();
    };
    for (int i = 0; i < 3; ++i) frame();  // warm: every tween has read its start value

    int64_t allocations = 0;
    for (auto _ : state) {
        // Only the difference across the frame is added, which keeps allocations made elsewhere,
        // such as by the benchmark library, out of the total.
        const int64_t before = static_cast<int64_t>(bench::AllocationCount());
        frame();
        allocations += static_cast<int64_t>(bench::AllocationCount()) - before;
        // Makes the written values count as used, so the compiler cannot drop the work that
        // produced them.
        benchmark::DoNotOptimize(v);
    }
    ReportAllocations(state, allocations);
    // Ended tweens would make later frames cheaper and the timing meaningless, so the run is
    // rejected unless all 250 are still live.
    if (static_cast<size_t>(tw::ActiveTweenCount()) != kFloats + kVectors) state.SkipWithError("tweens ended");
}
BENCHMARK(Ours_Update250FloatVec3);

void Tweeny_Update250FloatVec3(benchmark::State& state) {
    Values v;
    // (1/60) / 2 is 1/120 of the way per frame. It must stay a float: tweeny's integer step counts
    // in units of the duration instead of progress.
    const float step = kFrame / kDuration;  // progress per frame
    std::vector<tweeny::tween<float>> floats;
    std::vector<tweeny::tween<float, float, float>> vectors;
    floats.reserve(kFloats);
    vectors.reserve(kVectors);
    for (size_t i = 0; i < kFloats; ++i)
        floats.push_back(
            tweeny::from(0.0f).to(1.0f + static_cast<float>(i)).during(2000).via(tweeny::easing::sinusoidalInOut));
    for (size_t i = 0; i < kVectors; ++i)
        vectors.push_back(tweeny::from(0.0f, 0.0f, 0.0f)
                              .to(1.0f, 2.0f, 3.0f + static_cast<float>(i))
                              .during(2000)
                              .via(tweeny::easing::sinusoidalInOut, tweeny::easing::sinusoidalInOut,
                                   tweeny::easing::sinusoidalInOut));
    // Tweeny's tweens stop at their ends, so this turns them round by hand. Testing direction
    // along with progress turns only a tween that has arrived at the end it was heading for. It
    // runs after the step, so the end value is written before the way back begins.
    auto yoyo = [](auto& t) {
        if (t.direction() > 0 && t.progress() >= 1.0f)
            t.backward();
        else if (t.direction() < 0 && t.progress() <= 0.0f)
            t.forward();
    };
    auto frame = [&] {
        for (size_t i = 0; i < kFloats; ++i) {
            v.floats[i] = floats[i].step(step);
            yoyo(floats[i]);
        }
        for (size_t i = 0; i < kVectors; ++i) {
            const auto& p = vectors[i].step(step);
            v.vectors[i] = glm::vec3(p[0], p[1], p[2]);
            yoyo(vectors[i]);
        }
    };
    for (int i = 0; i < 3; ++i) frame();

    int64_t allocations = 0;
    for (auto _ : state) {
        const int64_t before = static_cast<int64_t>(bench::AllocationCount());
        frame();
        allocations += static_cast<int64_t>(bench::AllocationCount()) - before;
        benchmark::DoNotOptimize(v);
    }
    ReportAllocations(state, allocations);
}
BENCHMARK(Tweeny_Update250FloatVec3);

// The floor: the same values stepped from one flat {start, end, t, duration} array, the ease and
// the yoyo written inline.
void FlatArray_Update250FloatVec3(benchmark::State& state) {
    Values v;
    // Floats use the same vec3 record with only x filled, so one loop serves both kinds. The
    // direction is 1 on the way out and -1 on the way back, and scales the time step.
    struct Flat {
        glm::vec3 start, end;
        float t, duration, direction;
    };
    std::vector<Flat> flats;
    // Floats must go in first: the frame below tells the two kinds apart by index alone.
    for (size_t i = 0; i < kFloats; ++i) flats.push_back({{}, {1.0f + static_cast<float>(i), 0, 0}, 0, kDuration, 1});
    for (size_t i = 0; i < kVectors; ++i) flats.push_back({{}, {1, 2, 3.0f + static_cast<float>(i)}, 0, kDuration, 1});
    auto frame = [&] {
        for (size_t i = 0; i < flats.size(); ++i) {
            Flat& f = flats[i];
            f.t += kFrame * f.direction;
            if (f.t >= f.duration || f.t <= 0) {
                // Clamping puts t exactly on the end it passed, so the next step leads back inside
                // and does not flip the direction again.
                f.t = std::clamp(f.t, 0.0f, f.duration);
                f.direction = -f.direction;
            }
            // Sine ease in and out: with a duration of 2, t = 0 gives 0, t = 1 gives 0.5 and t = 2
            // gives 1.
            const float eased = -(std::cos(3.14159265f * f.t / f.duration) - 1) / 2;
            const glm::vec3 value = f.start + (f.end - f.start) * eased;
            // Indices 0 to 124 are floats; 125 is the first vector and lands in vectors[0].
            if (i < kFloats)
                v.floats[i] = value.x;
            else
                v.vectors[i - kFloats] = value;
        }
    };
    for (int i = 0; i < 3; ++i) frame();

    int64_t allocations = 0;
    for (auto _ : state) {
        const int64_t before = static_cast<int64_t>(bench::AllocationCount());
        frame();
        allocations += static_cast<int64_t>(bench::AllocationCount()) - before;
        benchmark::DoNotOptimize(v);
    }
    ReportAllocations(state, allocations);
}
BENCHMARK(FlatArray_Update250FloatVec3);

// A whole headless frame with 250 transforms each moving on a yoyo loop: what a busy screen costs.
void Ours_Frame250TransformMoves(benchmark::State& state) {
    {
        engine::HeadlessRuntime runtime;
        for (size_t i = 0; i < kFloats + kVectors; ++i) {
            engine::Transform& t = engine::SceneObject::Create("mover")->transform();
            // Targets differ only in x, from 0 to 249.
            tw::Move(t, glm::vec3(static_cast<float>(i), 1, 2), kDuration).SetLoops(-1, tw::LoopType::Yoyo);
        }
        runtime.RunFrames(3);
        int64_t allocations = 0;
        for (auto _ : state) {
            const int64_t before = static_cast<int64_t>(bench::AllocationCount());
            // Steps the whole runtime, so allocations made anywhere in the frame are counted, not
            // just those of the tweens.
            runtime.Step();
            allocations += static_cast<int64_t>(bench::AllocationCount()) - before;
        }
        ReportAllocations(state, allocations);
    }
}
BENCHMARK(Ours_Frame250TransformMoves);

// Making 250 tweens and letting them end: creation may allocate while pools warm, then reuses them.
void Ours_Create250AndFinish(benchmark::State& state) {
    // There are no warm-up frames here, so whatever the first iterations allocate is part of the
    // average: 500 allocations in the first of 1000 iterations would show as 0.5.
    engine::Context context;
    Values v;
    tw::TweenManager& manager = tw::TweenManager::Get();
    double now = 0;
    int64_t allocations = 0;
    for (auto _ : state) {
        const int64_t before = static_cast<int64_t>(bench::AllocationCount());
        for (size_t i = 0; i < kFloats + kVectors; ++i) {
            // 250 tweens share 125 floats, so tweens 0 and 125 both write floats[0]. Both aim for
            // 1, so their order does not change the result.
            float* x = &v.floats[i % kFloats];
            tw::To([x] { return *x; }, [x](float value) { *x = value; }, 1.0f, 0.0f);
        }
        now += kFrame;
        engine::Time::Advance(kFrame, now);
        manager.Update();  // made this frame: they begin next frame
        now += kFrame;
        engine::Time::Advance(kFrame, now);
        manager.Update();  // zero length: all end
        allocations += static_cast<int64_t>(bench::AllocationCount()) - before;
    }
    // A "frame" in this counter is one iteration: creating 250 tweens and running two updates.
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kFloats + kVectors));
}
BENCHMARK(Ours_Create250AndFinish);

}  // namespace

BENCHMARK_MAIN();
