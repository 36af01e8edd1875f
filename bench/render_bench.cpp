// The SDL renderer's CPU side: building one frame's draw list (camera passes, batched mesh
// instances, particles, canvases with images and labels) for a scene of a few hundred primitives
// and a canvas of a few dozen UI elements, and for the game's largest level, with the heap
// allocations per frame counted (the goal is none once the buffers have grown).
#include <benchmark/benchmark.h>

#include "support/CountingAllocator.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <string>

#include "backends/headless/HeadlessRuntime.h"
#include "backends/render/FrameBuilder.h"
#include "engine/core/Context.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/Orvo.h"
#include "framework/levels/LevelSystem.h"
#include "game/assembly/GameSetup.h"
#include "game/content/ContentLoader.h"
#include "game/house/RoomManager.h"
#include "game/house/RoomSlider.h"

namespace {

using namespace engine;

// Times FrameBuilder::Build on the CPU for two kinds of content: a made-up scene of adjustable
// size and the largest shipped level. Both set up a headless runtime, give the builder a font and
// run the scene until it has settled. Three builds then let the buffers grow before the allocation
// count is read. The timed loop only builds and does not step the runtime, so the scene stands
// still between iterations. The batch and quad counters are read from the last list built.
struct Scene {
    std::unique_ptr<HeadlessRuntime> runtime;
    render::FrameBuilder frame;

    // primitives: shapes on a grid, every fifth transparent, every third with a transition; two
    // cameras; two playing particle effects; a canvas of panels, buttons, icons and labels.
    Scene(int primitives, int uiElements) {
        // The runtime comes before the first SceneObject, as the objects are created in its world.
        runtime = std::make_unique<HeadlessRuntime>();
        SceneObject* cam = SceneObject::Create("camera");
        cam->transform().SetPosition({10, 15, -12});
        cam->transform().LookAt({10, 0, 10});
        cam->AddComponent<Camera>();
        SceneObject* map = SceneObject::Create("map");
        map->transform().SetPosition({10, 20, 10});
        // Turned 90 degrees about x to face along the vertical axis, from above the grid. The rect
        // below starts at 0.7 and spans 0.3 on both axes, so it ends at the screen's edge.
        map->transform().SetEulerAngles({90, 0, 0});
        auto* mapCamera = map->AddComponent<Camera>();
        mapCamera->SetOrthographic(true);
        mapCamera->SetDepth(1);
        mapCamera->SetRect({0.7f, 0.7f, 0.3f, 0.3f});
        for (int i = 0; i < primitives; ++i) {
            SceneObject* o = SceneObject::Create("shape");
            // Twenty shapes to a row: shape 45 stands at column 5, row 2, and 300 shapes fill 15
            // rows.
            const int column = i % 20, row = i / 20;
            o->transform().SetPosition({static_cast<float>(column), 0.5f, static_cast<float>(row)});
            // Red climbs from 0.3 to 0.498 and starts again after 100 shapes, so the colours vary
            // within a kind.
            Material m("room", {0.3f + 0.002f * static_cast<float>(i % 100), 0.5f, 0.7f, i % 5 == 0 ? 0.6f : 1});
            if (i % 3 == 0) m.SetFloat("_Transition", 0.5f);
            // The kind follows i % 5, as the transparency does, so the transparent shapes are all
            // of kind 0. Shapes 0, 15, 30 and so on are transparent and in transition at once.
            o->AddComponent<MeshRenderer>(static_cast<PrimitiveKind>(i % 5), m);
        }
        for (int e = 0; e < 2; ++e) {
            SceneObject* o = SceneObject::Create("sparks");
            o->transform().SetPosition({5.0f + 10 * static_cast<float>(e), 2, 5});
            o->AddComponent<ParticleEffect>(ParticleEffectSettings{
                .duration = 1, .loop = true, .playOnEnable = true, .emission = {.rateOverTime = 30, .burstCount = 10}});
        }
        SceneObject* canvasObject = SceneObject::Create<ui::RectTransform>("canvas");
        canvasObject->AddComponent<ui::Canvas>()->SetReferenceResolution({1080, 1920}, 0.5f);
        static const char* sprites[] = {"panel", "coin", "pill", "", "ring"};
        for (int i = 0; i < uiElements; ++i) {
            SceneObject* o = SceneObject::Create<ui::RectTransform>("element", &canvasObject->transform());
            ui::RectOf(*o).SetSizeDelta({220, 70});
            const int column = i % 4, row = i / 4;
            // Four columns 240 apart, with elements 220 wide, leave gaps of 20; columns 0 to 3 sit
            // at -360 to 360. Element 5 is in column 1, row 1, at (-120, -710).
            ui::RectOf(*o).SetAnchoredPosition(
                {static_cast<float>(column * 240 - 360), static_cast<float>(row * 90 - 800)});
            if (i % 2 == 0) {
                auto* image = o->AddComponent<ui::Image>();
                // Only even i get here, yet all five names come up: 0, 2, 4, 6 and 8 pick entries
                // 0, 2, 4, 1 and 3.
                image->SetSprite(sprites[i % 5]);
                // Every third image, elements 0, 6, 12 and so on, gets its own group with a lower
                // alpha.
                if (i % 6 == 0) o->AddComponent<ui::CanvasGroup>()->SetAlpha(0.7f);
            } else {
                auto* text = o->AddComponent<ui::Text>();
                text->SetText("Level " + std::to_string(i) + " · 1,250");
                text->SetFontSize(32);
            }
        }
        frame.SetFont(render::FontAtlas::Load(render::FindFont(HOUSE_BENCH_CONTENT_DIR)));
        runtime->RunFrames(2);  // canvases laid out, effects playing
    }
};

void BuildFrameDrawList(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    // The first builds grow the list's buffers. Without them that growth would be counted in
    // allocs/frame, which is meant to show the settled state.
    for (int warm = 0; warm < 3; ++warm) scene.frame.Build(Application::screenWidth(), Application::screenHeight());
    const size_t before = bench::AllocationCount();
    for (auto _ : state) {
        const render::DrawList& list = scene.frame.Build(Application::screenWidth(), Application::screenHeight());
        benchmark::DoNotOptimize(list.spriteVertices.data());
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
    // Reads the list that the last Build left, without building again.
    const render::DrawList& list = scene.frame.list();
    state.counters["meshBatches"] = static_cast<double>(list.meshBatches.size());
    state.counters["spriteBatches"] = static_cast<double>(list.spriteBatches.size());
    state.counters["quads"] = static_cast<double>(list.quadCount());
}
// The arguments are primitives, then UI elements: each alone, both together, and both doubled to
// show how the cost grows.
BENCHMARK(BuildFrameDrawList)
    ->Args({300, 0})
    ->Args({0, 40})
    ->Args({300, 40})
    ->Args({600, 80})
    ->Unit(benchmark::kMicrosecond);

// The largest level of the shipped content (the most board cells, then the most tray rooms), booted
// the way the game boots and played to its first touch: the draw list of that frame, with the
// house, its garden, the tray, the intro card and the game's cameras, at the phone-sized screen.
struct LargestLevel {
    std::filesystem::path data;
    std::unique_ptr<HeadlessRuntime> runtime;
    render::FrameBuilder frame;
    std::string id;

    // A failure marks the benchmark as skipped and returns early, so the object can be left half
    // set up. If the content does not load, runtime stays null, and the caller has to check for
    // that.
    explicit LargestLevel(benchmark::State& state) {
        house::ContentLoadResult loaded = house::ContentLoader::Load(HOUSE_BENCH_CONTENT_DIR);
        if (!loaded.Ok()) {
            state.SkipWithError(loaded.problems.front().ToString().c_str());
            return;
        }
        auto content = std::make_shared<const house::GameContent>(std::move(*loaded.content));
        size_t largest = 1;
        // Pairs compare by cells first and rooms second: (100, 5) beats (90, 20), and (100, 6)
        // beats (100, 5). A level whose house is not found counts as 0 cells.
        auto size = [&](size_t i) {
            const house::HouseLayout* h = content->FindHouse(content->levels[i].house);
            return std::pair(h ? h->width * h->height : 0, content->levels[i].rooms.size());
        };
        // The strict comparison keeps the earlier of two equal levels. Index 0 is not considered.
        for (size_t i = 1; i < content->levels.size(); ++i)
            if (size(i) > size(largest)) largest = i;
        id = content->levels[largest].id;

        // A save that stands at that level.
        data = std::filesystem::temp_directory_path() / ("render-bench-" + std::to_string(::getpid()));
        // The folder's name holds the process id, so two runs at the same time do not share a
        // save.
        std::filesystem::create_directories(data);
        // The stream is a temporary and closes at the end of this statement, so the whole save is
        // on file before the runtime starts. The index found above is written as both the current
        // and the highest level number.
        std::ofstream(data / "Save.dat") << "{\"Orvo.Level.CurrentLevelNumber\":" << largest
                                         << ",\"Orvo.Level.HighestLevelNumber\":" << largest << "}";
        HeadlessSettings settings;
        settings.dataFolder = data.string();
        settings.screenWidth = 540;
        settings.screenHeight = 960;
        runtime = std::make_unique<HeadlessRuntime>(settings);
        house::GameSetup::Register(content);
        SceneManager::LoadScene(house::GameSetup::StartScene);
        // The level system, its level and the tray may not exist in the first frames, so each
        // pointer is tested before use. Comparing the id makes sure that the save's level came up
        // and not another one, and the wait lasts until the tray's room list is made.
        const bool ready = runtime->RunUntil(
            [&] {
                const auto* levels = orvo::Orvo::GetSystem<orvo::LevelSystem>();
                const auto* tray = FindObjectOfType<house::RoomSlider>();
                return levels && levels->CurrentLevel() && levels->CurrentLevel()->ID() == id && tray &&
                       tray->RoomManager() && tray->RoomManager()->IsRoomListMade();
            },
            30);
        if (!ready) {
            state.SkipWithError(("level " + id + " did not load").c_str());
            return;
        }
        runtime->RunFor(1);  // the loading window gone, the tray laid out
        frame.SetFont(render::FontAtlas::Load(render::FindFont(HOUSE_BENCH_CONTENT_DIR)));
    }
    ~LargestLevel() {
        // The runtime goes first, while its data folder still exists. The error_code form reports
        // a failed removal without throwing from the destructor; after a failed content load the
        // path is empty and nothing is removed.
        runtime.reset();
        std::error_code error;
        std::filesystem::remove_all(data, error);
    }
};

void BuildLargestLevelFrame(benchmark::State& state) {
    LargestLevel level(state);
    // Null only after a failed content load. If the level did not come up in time the runtime is
    // set, but the skipped state lets the loop below run no iterations.
    if (!level.runtime) return;
    for (int warm = 0; warm < 3; ++warm) level.frame.Build(Application::screenWidth(), Application::screenHeight());
    const size_t before = bench::AllocationCount();
    for (auto _ : state) {
        const render::DrawList& list = level.frame.Build(Application::screenWidth(), Application::screenHeight());
        benchmark::DoNotOptimize(list.spriteVertices.data());
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
    const render::DrawList& list = level.frame.list();
    state.counters["meshInstances"] = static_cast<double>(list.meshInstances.size());
    state.counters["meshBatches"] = static_cast<double>(list.meshBatches.size());
    state.counters["quads"] = static_cast<double>(list.quadCount());
    state.SetLabel(level.id);
}
BENCHMARK(BuildLargestLevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
