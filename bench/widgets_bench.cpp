// The framework's widgets at work in one headless frame: a currency panel counting, ten coins
// flying to it and three feedback bubbles on screen. Each cycle starts them again (untimed and
// uncounted) and then measures the frames in the middle of the flight, once every tween and
// routine has begun: none of them may allocate.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "backends/headless/HeadlessRuntime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Orvo.h"
#include "framework/currency/CurrencyData.h"
#include "framework/currency/CurrencyPanelLayout.h"
#include "framework/feedback/EmojiFeedback.h"
#include "framework/feedback/FeedbackSystem.h"
#include "framework/feedback/FeedbackTemplates.h"
#include "framework/feedback/TextFeedback.h"
#include "framework/save/SaveSystem.h"
#include "framework/windows/IWindowExtentions.h"
#include "support/CountingAllocator.h"

namespace {

// Frames after the start of a cycle before measuring, frames measured (the coins fly 0.7 s, 42
// frames), and frames to let everything end before the next cycle.
constexpr int kWarmFrames = 4;
constexpr int kMeasuredFrames = 34;
constexpr int kSettleFrames = 90;

class WidgetScene {
public:
    WidgetScene() {
        _data = std::filesystem::temp_directory_path() / "bench-widgets";
        std::filesystem::create_directories(_data);
        engine::HeadlessSettings settings;
        settings.dataFolder = _data.string();
        _runtime = std::make_unique<engine::HeadlessRuntime>(settings);
        auto* root = engine::SceneObject::Create<engine::ui::RectTransform>("Canvas");
        _canvas = root->AddComponent<engine::ui::Canvas>();
        _coins->key = "Coin";
        _coins->icon = "gold";
        _panel = orvo::CurrencyPanelLayout::Build(root->transform(), _coins, {1, 1}, {-150, -60});
        _feedback = orvo::Orvo::GetSystem<orvo::FeedbackSystem>();
        _feedback->feedbackPrefabs = {orvo::FeedbackTemplates::Text(), orvo::FeedbackTemplates::Emoji()};
        _runtime->RunFrames(2);
        // The store writes its file every 90 s of game time; that write is the store's cost, not
        // the widgets', and would land in a measured frame now and then.
        orvo::Orvo::GetSystem<orvo::SaveSystem>()->StopAllRoutines();
    }
    ~WidgetScene() {
        _runtime.reset();
        std::filesystem::remove_all(_data);
    }

    void Start() {
        _coins->AddCurrency(1234);
        _coins->AddCurrency(10, glm::vec3(0));
        orvo::Show(_feedback->Create<orvo::TextFeedback>(_canvas)->SetText("Great!"));
        orvo::Show(_feedback->Create<orvo::EmojiFeedback>(_canvas)->SetEmojiType(orvo::EmojiType::HeartEyes));
        orvo::Show(_feedback->Create<orvo::EmojiFeedback>(_canvas)->SetEmojiType(orvo::EmojiType::Shy));
    }

    engine::HeadlessRuntime& runtime() { return *_runtime; }

    // The frame shows what it should: the panel counting, ten coins and three bubbles.
    bool IsBusy() const {
        int coins = 0, bubbles = 0;
        const engine::Transform& panel = _panel->transform();
        for (int i = 0; i < panel.childCount(); ++i)
            coins += panel.GetChild(i)->sceneObject().name() == "CurrencyParticle";
        const engine::Transform& canvas = _canvas->transform();
        for (int i = 0; i < canvas.childCount(); ++i) {
            const engine::SceneObject& child = canvas.GetChild(i)->sceneObject();
            bubbles += child.activeSelf() && child.GetComponent<orvo::BaseFeedback>() != nullptr;
        }
        return _panel->IsCounting() && coins == 10 && bubbles == 3;
    }

private:
    std::filesystem::path _data;
    std::unique_ptr<engine::HeadlessRuntime> _runtime;
    std::shared_ptr<orvo::CurrencyData> _coins = std::make_shared<orvo::CurrencyData>();
    engine::ui::Canvas* _canvas = nullptr;
    orvo::CurrencyPanelHandler* _panel = nullptr;
    orvo::FeedbackSystem* _feedback = nullptr;
};

void Widgets_PanelCountingTenCoinsThreeBubbles(benchmark::State& state) {
    WidgetScene scene;
    // One cycle untimed first, so pools, tween slots and routine frames are warm.
    scene.Start();
    scene.runtime().RunFrames(kWarmFrames + kMeasuredFrames + kSettleFrames);
    int64_t allocations = 0;
    int frame = kMeasuredFrames;
    for (auto _ : state) {
        if (frame == kMeasuredFrames) {
            state.PauseTiming();
            scene.runtime().RunFrames(kSettleFrames);
            scene.Start();
            scene.runtime().RunFrames(kWarmFrames);
            if (!scene.IsBusy()) {
                state.SkipWithError("the panel, the coins or the bubbles are not all at work");
                break;
            }
            frame = 0;
            state.ResumeTiming();
        }
        const int64_t before = static_cast<int64_t>(bench::AllocationCount());
        scene.runtime().Step();
        allocations += static_cast<int64_t>(bench::AllocationCount()) - before;
        ++frame;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(Widgets_PanelCountingTenCoinsThreeBubbles);

}  // namespace

BENCHMARK_MAIN();
