// Loading, solving and printing for the level checker.
#include "game/content/LevelCheck.h"

#include <fmt/format.h>
#include <fmt/ostream.h>

#include <ostream>

#include "game/content/ContentLoader.h"
#include "game/content/LevelPuzzle.h"
#include "game/content/LevelSolver.h"

namespace house {

int LevelCheck::Run(const std::filesystem::path& folder, std::ostream& out, std::ostream& err,
                    const LevelCheckOptions& options) {
    ContentLoadResult loaded = ContentLoader::Load(folder);
    if (!loaded.Ok()) {
        for (const ContentProblem& p : loaded.problems) err << "levelcheck: " << p.ToString() << '\n';
        err << fmt::format("levelcheck: {} problem{} in {}; no level was solved\n", loaded.problems.size(),
                           loaded.problems.size() == 1 ? "" : "s", folder.generic_string());
        return CONTENT_PROBLEMS;
    }
    const GameContent& content = *loaded.content;
    int unsolvable = 0;
    for (size_t i = 0; i < content.levels.size(); ++i) {
        const LevelRecord& level = content.levels[i];
        std::string name = fmt::format("level {} '{}'", i, level.id);
        LevelPuzzle puzzle(content, static_cast<int>(i));
        LevelSolver solver(puzzle);
        SolveResult result = solver.Solve();
        if (result.solved) {
            if (auto wrong = LevelSolver::CheckSolution(puzzle, result.steps)) {
                result.solved = false;
                result.reason = "the solution found does not replay: " + *wrong;
            }
        }
        if (!result.solved) {
            err << fmt::format("levelcheck: {}: unsolvable: {}\n", name, result.reason);
            ++unsolvable;
            continue;
        }
        std::string extra;
        if (options.countSolutions) {
            size_t count = solver.CountSolutions(options.countLimit);
            extra = fmt::format(", {}{} finished house{}", count >= options.countLimit ? "at least " : "", count,
                                count == 1 ? "" : "s");
        }
        out << fmt::format("{} (house '{}', {} room{}, {}): solved in {} drop{}, {} states searched{}\n", name, level.house,
                           puzzle.Tray().size(), puzzle.Tray().size() == 1 ? "" : "s",
                           level.seconds > 0 ? fmt::format("{} s", level.seconds) : "no time limit", result.steps.size(),
                           result.steps.size() == 1 ? "" : "s", result.statesVisited, extra);
        for (size_t s = 0; s < result.steps.size(); ++s) {
            const SolutionStep& step = result.steps[s];
            out << fmt::format("  {} drop {}: tray {} room '{}' turns {} cell ({}, {}) snap ({:.2f}, {:.2f}, {:.2f})\n", name,
                               s + 1, step.trayIndex, step.room, step.placement.turns, step.placement.at.x,
                               step.placement.at.y, step.snapPosition.x, step.snapPosition.y, step.snapPosition.z);
        }
    }
    if (unsolvable > 0) {
        err << fmt::format("levelcheck: {} of {} levels cannot be completed\n", unsolvable, content.levels.size());
        return UNSOLVABLE;
    }
    out << fmt::format("levelcheck: {} levels, all solvable\n", content.levels.size());
    return OK;
}

}  // namespace house
