// Pointer hit tests against a window-sized UI: what the touch layer pays to ask whether a finger is
// over the interface, and what a press-and-release on a button costs.
#include <benchmark/benchmark.h>

#include "backends/headless/HeadlessRuntime.h"
#include "engine/core/Context.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using engine::ui::RectTransform;

RectTransform& Place(engine::SceneObject* object, glm::vec2 anchored, glm::vec2 size) {
    RectTransform& rt = engine::ui::RectOf(*object);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(anchored);
    return rt;
}

// Four window canvases of 10 panels, each a grouped panel with 5 buttons (picture and label): 440
// elements in all, in the upper half of the screen.
void BuildWindows() {
    for (int w = 0; w < 4; ++w) {
        auto* canvasObject = engine::SceneObject::Create<RectTransform>("Window");
        canvasObject->AddComponent<engine::ui::Canvas>()->SetSortingOrder(w);
        for (int p = 0; p < 10; ++p) {
            auto* panel = engine::SceneObject::Create<RectTransform>("Panel", &canvasObject->transform());
            Place(panel, {0, 100 + p * 80}, {1000, 70});
            panel->AddComponent<engine::ui::CanvasGroup>();
            panel->AddComponent<engine::ui::Image>();
            for (int b = 0; b < 5; ++b) {
                auto* button = engine::SceneObject::Create<RectTransform>("Button", &panel->transform());
                Place(button, {-400 + b * 200, 0}, {180, 60});
                button->AddComponent<engine::ui::Image>();
                button->AddComponent<engine::ui::Button>();
                auto* label = engine::SceneObject::Create<RectTransform>("Label", &button->transform());
                Place(label, {0, 0}, {160, 40});
                label->AddComponent<engine::ui::Text>()->SetRaycastTarget(false);
            }
        }
    }
}

void UI_IsPointerOverUI_Miss440(benchmark::State& state) {
    engine::HeadlessRuntime runtime;
    BuildWindows();
    runtime.RunFrames(1);
    for (auto _ : state) benchmark::DoNotOptimize(engine::ui::EventSystem::IsPointerOverUI({540, 200}));
}
BENCHMARK(UI_IsPointerOverUI_Miss440);

void UI_IsPointerOverUI_Hit440(benchmark::State& state) {
    engine::HeadlessRuntime runtime;
    BuildWindows();
    runtime.RunFrames(1);
    for (auto _ : state) benchmark::DoNotOptimize(engine::ui::EventSystem::IsPointerOverUI({540, 1780}));
}
BENCHMARK(UI_IsPointerOverUI_Hit440);

void UI_ButtonClick440(benchmark::State& state) {
    engine::HeadlessRuntime runtime;
    BuildWindows();
    runtime.RunFrames(1);
    for (auto _ : state) {
        engine::ui::EventSystem::PointerDown(0, {540, 1780});
        engine::ui::EventSystem::PointerUp(0, {540, 1780});
    }
}
BENCHMARK(UI_ButtonClick440);

}  // namespace

BENCHMARK_MAIN();
