// Drawing the watch's state and the broken edit's problems.
#include "game/assembly/ContentPanel.h"

#include <fmt/format.h>

#include <array>

namespace house {

// Draws one of three views each time: a single line when the watch is gone or was never started,
// the reload count with an all-clear line, or the count, the watch's title and a table with one
// row per problem. Everything is read afresh through the watch, so the panel holds no copy that
// could go stale.
void ContentPanel::Draw(engine::DebugUi& ui) {
    const ContentWatch* watch = _watch.Get();
    const ContentReload* reload = watch ? watch->reload() : nullptr;
    if (!reload) {
        ui.Text("the content folder is not watched");
        return;
    }
    ui.Text(fmt::format("loaded again {} time(s)", reload->reloads()));
    if (reload->problems().empty()) {
        ui.Text("the content loads");
        return;
    }
    ui.Text(ContentWatch::TITLE);
    static constexpr std::array<std::string_view, 3> kHeaders{"file", "field", "reason"};
    if (!ui.BeginTable("problems", kHeaders)) return;
    for (const ContentProblem& problem : reload->problems()) {
        ui.NextRow();
        ui.NextCell();
        ui.Text(problem.file);
        ui.NextCell();
        ui.Text(problem.field);
        ui.NextCell();
        ui.Text(problem.reason);
    }
    ui.EndTable();
}

}  // namespace house
