// Drawing the framework's views into the overlay.
#include "framework/devtools/DevPanels.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <memory>
#include <variant>

#include "engine/scene/FrameStats.h"
#include "framework/core/Orvo.h"
#include "framework/devtools/GameView.h"
#include "framework/devtools/SaveStoreView.h"

namespace orvo {

// Draws the developer panels from values read anew on each call, and applies what a control
// reports in the same call. What lasts between calls is the event sampler in _view and the last
// save-store result in _message. A table's rows and its EndTable are reached only when BeginTable
// returned true, and new tables must keep to that. AddDevPanels hands the panels to the overlay.
void FramePanel::Draw(engine::DebugUi& ui) {
    const engine::FrameStats& stats = engine::FrameStats::Get();
    std::array<float, engine::FrameStats::HISTORY> frames{};
    const size_t count = stats.CopyFrames(frames);
    // The graph's upper limit never falls below a thirtieth of a second, so a steady 16.7 ms frame
    // stays at about half height instead of filling the graph.
    float longest = 1.0f / 30;
    for (size_t i = 0; i < count; ++i) {
        // The samples become milliseconds in place while longest stays in seconds, hence the
        // division on the next line. A 0.05 s frame is stored as 50 and raises the limit to 0.05,
        // drawn as 50 ms.
        frames[i] *= 1000;
        longest = std::max(longest, frames[i] / 1000);
    }
    // With no samples yet, count - 1 would wrap around, so 0 is shown.
    const float last = count ? frames[count - 1] : 0;
    ui.Graph(fmt::format("frame {:.2f} ms (graph up to {:.0f} ms)", last, longest * 1000),
             std::span<const float>(frames.data(), count), longest * 1000);
    static constexpr std::array<std::string_view, 2> kHeaders{"part", "ms"};
    if (!ui.BeginTable("parts", kHeaders)) return;
    for (size_t i = 0; i < engine::FrameStats::STEPS; ++i) {
        const auto step = static_cast<engine::FrameStep>(i);
        ui.NextRow();
        ui.NextCell();
        ui.Text(engine::FrameStepName(step));
        ui.NextCell();
        ui.Text(fmt::format("{:.3f}", stats.StepSeconds(step) * 1000));
    }
    ui.EndTable();
}

void SystemsPanel::Draw(engine::DebugUi& ui) {
    static constexpr std::array<std::string_view, 2> kHeaders{"order", "system"};
    if (!ui.BeginTable("systems", kHeaders)) return;
    for (const Orvo::LiveSystem& system : Orvo::LiveSystems()) {
        ui.NextRow();
        ui.NextCell();
        ui.Text(fmt::format("{}", system.executionOrder));
        ui.NextCell();
        ui.Text(system.typeName);
    }
    ui.EndTable();
}

void EventBusPanel::Draw(engine::DebugUi& ui) {
    // Sampled before the table is opened, so the view is also updated on calls where the table is
    // not drawn.
    _view.Sample();
    static constexpr std::array<std::string_view, 3> kHeaders{"record class", "handlers", "sends/s"};
    if (!ui.BeginTable("records", kHeaders)) return;
    for (const EventBusView::Row& row : _view.Rows()) {
        ui.NextRow();
        ui.NextCell();
        ui.Text(row.name);
        ui.NextCell();
        ui.Text(fmt::format("{}", row.handlers));
        ui.NextCell();
        ui.Text(fmt::format("{}", row.sendsLastSecond));
    }
    ui.EndTable();
}

void SaveStorePanel::Draw(engine::DebugUi& ui) {
    // The buttons are handled before the rows are read, so the table below already reflects a
    // delete or reload made in this call. _message stays until another button or edit replaces it.
    if (ui.Button("Save now")) {
        SaveStoreView::SaveNow();
        _message = "saved";
    }
    ui.SameLine();
    if (ui.Button("Delete save")) {
        SaveStoreView::DeleteSave();
        _message = "the save file and its backup are deleted";
    }
    ui.SameLine();
    if (ui.Button("Reload")) {
        SaveStoreView::Reload();
        _message = "read again from the file";
    }
    if (!_message.empty()) ui.Text(_message);
    static constexpr std::array<std::string_view, 3> kHeaders{"key", "kind", "value"};
    if (!ui.BeginTable("keys", kHeaders)) return;
    for (SaveStoreView::Row& row : SaveStoreView::Rows()) {
        ui.NextRow();
        ui.NextCell();
        ui.Text(row.key);
        ui.NextCell();
        ui.Text(row.kind);
        ui.NextCell();
        // The label is the key, so each row's control is its own.
        const std::string label = "##" + row.key;
        // The branch is chosen at compile time because each editor accepts only its own type. The
        // control writes through v into row.value and returns whether it changed; a value of
        // another kind is shown as plain text and never counts as edited.
        const bool edited = std::visit(
            [&](auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, int>)
                    return ui.EditInt(label, v);
                else if constexpr (std::is_same_v<T, bool>)
                    return ui.EditBool(label, v);
                else if constexpr (std::is_same_v<T, double>)
                    return ui.EditDouble(label, v);
                else if constexpr (std::is_same_v<T, std::string>)
                    return ui.EditString(label, v);
                else {
                    ui.Text(SaveStoreView::Text(v));
                    return false;
                }
            },
            row.value);
        // Until this point only the row holds the new value. Edit returns an empty string when the
        // store took it, and otherwise the text to show as the reason.
        if (edited) {
            const std::string refused = SaveStoreView::Edit(row.key, row.value);
            _message = refused.empty() ? fmt::format("{} = {}", row.key, SaveStoreView::Text(row.value)) : refused;
        }
    }
    ui.EndTable();
}

void GamePanel::Draw(engine::DebugUi& ui) {
    const GameView::Facts facts = GameView::Read();
    ui.Text(fmt::format("state: {}", facts.state.empty() ? "(none)" : facts.state));
    ui.Text(fmt::format("level: number {}, index {} of {}, id {}", facts.levelNumber, facts.levelIndex,
                        facts.levelCount, facts.levelId.empty() ? "(none)" : facts.levelId));
    // The slider works on a local copy, and SetTimeScale runs only when it was moved, so an
    // untouched slider does not overwrite a scale set by the game.
    float scale = facts.timeScale;
    if (ui.Slider("time scale", scale, 0, 4)) GameView::SetTimeScale(scale);
    ui.Heading("Levels");
    const std::vector<std::string> ids = GameView::LevelIds();
    // Play starts at index 1: the number the player sees is the index.
    for (size_t i = 1; i < ids.size(); ++i) {
        const int number = static_cast<int>(i);
        if (ui.Pick(fmt::format("{:2}  {}", number, ids[i]), number == facts.levelIndex))
            GameView::LoadLevelNumber(number);
    }
}

// The overlay takes ownership of the panels, so the state they keep between calls lives as long as
// it holds them.
void AddDevPanels(engine::DebugOverlay& overlay) {
    overlay.Add(std::make_unique<GamePanel>());
    overlay.Add(std::make_unique<FramePanel>());
    overlay.Add(std::make_unique<SystemsPanel>());
    overlay.Add(std::make_unique<EventBusPanel>());
    overlay.Add(std::make_unique<SaveStorePanel>());
}

}  // namespace orvo
