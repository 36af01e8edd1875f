// Checking the content folder on a timer and the problems panel.
#include "game/assembly/ContentWatch.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/screens/ScreenKit.h"

namespace house {
namespace {

// Over every screen of the game, the loader included.
constexpr int kPanelSortingOrder = 32000;
constexpr engine::Color kPanelBack{0.09f, 0.09f, 0.11f, 0.92f};
constexpr engine::Color kTitleColour{1.0f, 0.42f, 0.36f, 1};
constexpr engine::Color kProblemColour{0.95f, 0.93f, 0.86f, 1};
constexpr float kLineHeight = 26;
constexpr float kTextSize = 17;

}  // namespace

// Calling this again replaces the earlier reload, with its problems and count. Until the first
// call OnUpdate does nothing and reload() gives null.
void ContentWatch::Watch(std::filesystem::path folder, std::shared_ptr<const GameContent> content) {
    _reload.emplace(std::move(folder), std::move(content));
    _nextCheck = engine::Time::unscaledTime() + CHECK_SECONDS;
}

void ContentWatch::OnCreate() { engine::KeepAcrossScenes(&sceneObject()); }

void ContentWatch::OnUpdate() {
    // Unscaled time keeps the checks going while game time is slowed or stopped.
    if (!_reload || engine::Time::unscaledTime() < _nextCheck) return;
    // Counted from now and not from the missed deadline, so a long frame is followed by one check
    // instead of a burst of them.
    _nextCheck = engine::Time::unscaledTime() + CHECK_SECONDS;
    switch (_reload->Check()) {
        // Unchanged also comes back while an edit is still broken, so the panel must be left as it
        // is.
        case ContentReload::Outcome::Unchanged:
            break;
        case ContentReload::Outcome::Reloaded:
            HideProblems();
            break;
        case ContentReload::Outcome::Broken:
            ShowProblems();
            break;
    }
}

// The panel is its own object kept across scenes, so it would outlive this component if it were
// not destroyed here.
void ContentWatch::OnDestroy() { HideProblems(); }

void ContentWatch::ShowProblems() {
    // A second broken edit in a row builds a new panel; the old one goes first so that they do not
    // stack.
    HideProblems();
    const std::vector<ContentProblem>& problems = _reload->problems();
    engine::SceneObject* root = engine::SceneObject::Create<engine::ui::RectTransform>("Content Problems");
    engine::KeepAcrossScenes(root);
    screens::ScreenRoot(*root, kPanelSortingOrder);
    const size_t shown = std::min(problems.size(), SHOWN_PROBLEMS);
    // One more line is needed only when some problems do not fit. With 20 problems, 14 are shown
    // and lines is 15; with 3, lines is 3.
    const size_t lines = shown + (problems.size() > shown ? 1 : 0);
    // The added 1 is the title's row and 24 is the margin, 12 above and 12 below. For 15 lines the
    // height is 26 * 16 + 24 = 440.
    const float height = kLineHeight * static_cast<float>(lines + 1) + 24;
    engine::ui::Image* back = screens::Picture(root->transform(), "Back", {0.5f, 1}, {0, -height / 2 - 8},
                                               {524, height}, "panel", kPanelBack);
    engine::Transform& panel = back->transform();
    // Row 0 is the title, so problem i goes to row i + 1. Row 15 starts at 12 + 26 * 15 = 402 and
    // ends at 428 in a panel 440 high.
    auto line = [&](const std::string& name, const std::string& text, size_t row, engine::Color colour) {
        engine::ui::Text* label = screens::Line(panel, name, text, 12 + kLineHeight * static_cast<float>(row),
                                                kLineHeight, kTextSize, colour);
        label->SetAlignment(engine::ui::TextAlignment::Left);
    };
    line("Title", TITLE, 0, kTitleColour);
    for (size_t i = 0; i < shown; ++i) line("Problem", problems[i].ToString(), i + 1, kProblemColour);
    if (problems.size() > shown)
        line("More", "... and " + std::to_string(problems.size() - shown) + " more", shown + 1, kProblemColour);
    _panel = root;
}

void ContentWatch::HideProblems() {
    if (engine::SceneObject* panel = _panel.Get()) engine::Destroy(panel);
    _panel = {};
}

}  // namespace house
