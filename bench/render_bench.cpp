// The SDL renderer's CPU side: building one frame's draw list (camera passes, batched mesh
// instances, particles, canvases with images and labels) for a scene of a few hundred primitives
// and a canvas of a few dozen UI elements, with the heap allocations per frame counted (the goal
// is none once the buffers have grown).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "backends/headless/HeadlessRuntime.h"
#include "backends/sdl/render/FrameBuilder.h"
#include "engine/core/ProcessState.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
size_t g_allocations = 0;
void* Counted(size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(size_t size) { return Counted(size); }
void* operator new[](size_t size) { return Counted(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }

namespace {

using namespace engine;

ui::RectTransform& RectOf(SceneObject* o) { return static_cast<ui::RectTransform&>(o->transform()); }

struct Scene {
    std::unique_ptr<HeadlessRuntime> runtime;
    sdl::FrameBuilder frame;

    // primitives: shapes on a grid, every fifth transparent, every third with a transition; two
    // cameras; two playing particle effects; a canvas of panels, buttons, icons and labels.
    Scene(int primitives, int uiElements) {
        ProcessState::ResetAll();
        runtime = std::make_unique<HeadlessRuntime>();
        SceneObject* cam = SceneObject::Create("camera");
        cam->transform().SetPosition({10, 15, -12});
        cam->transform().LookAt({10, 0, 10});
        cam->AddComponent<Camera>();
        SceneObject* map = SceneObject::Create("map");
        map->transform().SetPosition({10, 20, 10});
        map->transform().SetEulerAngles({90, 0, 0});
        auto* mapCamera = map->AddComponent<Camera>();
        mapCamera->SetOrthographic(true);
        mapCamera->SetDepth(1);
        mapCamera->SetRect({0.7f, 0.7f, 0.3f, 0.3f});
        for (int i = 0; i < primitives; ++i) {
            SceneObject* o = SceneObject::Create("shape");
            o->transform().SetPosition({static_cast<float>(i % 20), 0.5f, static_cast<float>(i / 20)});
            Material m("room", {0.3f + 0.002f * static_cast<float>(i % 100), 0.5f, 0.7f, i % 5 == 0 ? 0.6f : 1});
            if (i % 3 == 0) m.SetFloat("_Transition", 0.5f);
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
            RectOf(o).SetSizeDelta({220, 70});
            RectOf(o).SetAnchoredPosition({static_cast<float>((i % 4) * 240 - 360), static_cast<float>((i / 4) * 90 - 800)});
            if (i % 2 == 0) {
                auto* image = o->AddComponent<ui::Image>();
                image->SetSprite(sprites[i % 5]);
                if (i % 6 == 0) o->AddComponent<ui::CanvasGroup>()->SetAlpha(0.7f);
            } else {
                auto* text = o->AddComponent<ui::Text>();
                text->SetText("Level " + std::to_string(i) + " · 1,250");
                text->SetFontSize(32);
            }
        }
        frame.SetFont(sdl::FontAtlas::Load(sdl::FindFont(HOUSE_BENCH_CONTENT_DIR)));
        runtime->RunFrames(2);  // canvases laid out, effects playing
    }
};

void BuildFrameDrawList(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (int warm = 0; warm < 3; ++warm) scene.frame.Build(Application::screenWidth, Application::screenHeight);
    const size_t before = g_allocations;
    for (auto _ : state) {
        const sdl::DrawList& list = scene.frame.Build(Application::screenWidth, Application::screenHeight);
        benchmark::DoNotOptimize(list.spriteVertices.data());
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(g_allocations - before), benchmark::Counter::kAvgIterations);
    const sdl::DrawList& list = scene.frame.list();
    state.counters["meshBatches"] = static_cast<double>(list.meshBatches.size());
    state.counters["spriteBatches"] = static_cast<double>(list.spriteBatches.size());
    state.counters["quads"] = static_cast<double>(list.quadCount());
}
BENCHMARK(BuildFrameDrawList)->Args({300, 0})->Args({0, 40})->Args({300, 40})->Args({600, 80})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
