// The debug overlay's cost to the frame. The whole game's frame on level 3, idle before its first
// touch, three ways: without the overlay's panels (as a build without the overlay), with them added
// and the overlay closed (what every window run pays: one flag read a frame), and open with the
// frame loop's timing on (the panels' own drawing is the window's and not in this frame).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "backends/headless/HeadlessRuntime.h"
#include "engine/input/Gestures.h"
#include "engine/input/ScriptedFingerSource.h"
#include "engine/platform/DebugOverlay.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneManager.h"
#include "framework/devtools/DevPanels.h"
#include "framework/devtools/GameView.h"
#include "game/assembly/GameSetup.h"
#include "game/content/ContentLoader.h"
#include "game/house/Main.h"

namespace {

enum Overlay { kWithout = 0, kClosed = 1, kOpen = 2 };

class IdleLevel {
public:
    explicit IdleLevel(Overlay overlay) {
        _data = std::filesystem::temp_directory_path() / "house-bench-overlay";
        std::filesystem::remove_all(_data);
        std::filesystem::create_directories(_data);
        engine::HeadlessSettings settings;
        settings.dataFolder = _data.string();
        runtime = std::make_unique<engine::HeadlessRuntime>(settings);
        engine::Gestures::SetSource(std::make_shared<engine::ScriptedFingerSource>());
        house::ContentLoadResult loaded =
            house::ContentLoader::Load(std::filesystem::path(HOUSE_SOURCE_DIR) / "content");
        if (!loaded.Ok()) throw std::runtime_error(loaded.problems.front().ToString());
        auto content = std::make_shared<const house::GameContent>(std::move(*loaded.content));
        house::GameSetup::Boot(content, {.startLevel = 3});
        if (!runtime->RunUntil([] { return engine::FindObjectOfType<house::Main>() != nullptr; }, 30))
            throw std::runtime_error("level 3 did not load");
        runtime->RunFor(1);  // the loading window fades out
        if (orvo::GameView::Read().levelIndex != 3) throw std::runtime_error("not on level 3");
        if (overlay != kWithout) orvo::AddDevPanels(engine::DebugOverlay::Get());
        engine::DebugOverlay::Get().SetOpen(overlay == kOpen);
    }
    ~IdleLevel() {
        runtime.reset();
        std::filesystem::remove_all(_data);
    }

    std::unique_ptr<engine::HeadlessRuntime> runtime;

private:
    std::filesystem::path _data;
};

void IdleFrame(benchmark::State& state) {
    IdleLevel level(static_cast<Overlay>(state.range(0)));
    for (auto _ : state) level.runtime->Step();
    state.SetLabel(state.range(0) == kWithout  ? "without the overlay"
                   : state.range(0) == kClosed ? "overlay closed"
                                               : "overlay open (timing only)");
}
BENCHMARK(IdleFrame)
    ->Arg(kWithout)
    ->Arg(kClosed)
    ->Arg(kOpen)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
