// The drag frame of bench/house_bench.cpp (DragFrameOverLargestBoard) timed in the browser: the
// same game, level and finger sweep, built to WebAssembly. Google Benchmark does not build for the
// browser, so the frames are timed here in batches on the page's clock; the figure is the median
// batch's mean, which a stray slow frame (a garbage collection, another tab) cannot move much.
// Prints it and leaves it in Module.houseBench for the page (bench.html).
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <vector>

#include "support/DraggedLevel.h"

namespace {

constexpr int kWarmFrames = 120;
constexpr int kBatches = 15;
constexpr int kFramesPerBatch = 400;

// The EM_JS body is JavaScript, which the C++ formatter must leave alone.
// clang-format off
EM_JS(void, PublishFigure, (double microseconds, int held), {
    Module['houseBench'] = { microseconds: microseconds, held: held !== 0 };
});
// clang-format on

}  // namespace

int main() {
    try {
        bench::DraggedLevel level("/content");
        int64_t step = 0;
        auto frame = [&] {
            level.fingers->MoveTo(0, level.Sweep(step++));
            level.fingers->Wait(1);
            level.runtime->Step();
        };
        for (int i = 0; i < kWarmFrames; ++i) frame();
        std::vector<double> batches;
        for (int b = 0; b < kBatches; ++b) {
            const double start = emscripten_get_now();
            for (int i = 0; i < kFramesPerBatch; ++i) frame();
            batches.push_back((emscripten_get_now() - start) * 1000 / kFramesPerBatch);
        }
        std::sort(batches.begin(), batches.end());
        const double median = batches[batches.size() / 2];
        const bool held = level.held && !level.held->IsOnGrid();
        std::printf("drag frame over %s (%dx%d): %.1f us in wasm (median of %d batches of %d frames; %.1f to %.1f)%s\n",
                    level.levelId.c_str(), level.board.width, level.board.height, median, kBatches, kFramesPerBatch,
                    batches.front(), batches.back(), held ? "" : "; the room was dropped");
        PublishFigure(median, held ? 1 : 0);
        return held ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "drag bench: %s\n", e.what());
        return 1;
    }
}
