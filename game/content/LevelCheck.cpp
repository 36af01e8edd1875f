// Loading, solving, measuring and printing for the level checker.
#include "game/content/LevelCheck.h"

#include <fmt/format.h>
#include <fmt/ostream.h>
#include <cmath>

#include <ostream>
#include <set>

#include "game/content/ContentLoader.h"
#include "game/content/DoorMarks.h"
#include "game/content/LevelMeasure.h"
#include "game/content/LevelPuzzle.h"
#include "game/content/LevelRamp.h"
#include "game/content/LevelSolver.h"

namespace house {

namespace {

// Every door id on the level's board and in its tray.
std::set<int> DoorIds(const GameContent& content, const LevelRecord& level) {
    // A set, so an id used by several rooms is kept once and CheckLevel never compares an id with
    // itself. Empty tray entries and names without a room template add nothing.
    std::set<int> ids;
    auto add = [&](const std::string& name) {
        if (const RoomTemplate* room = content.FindRoom(name))
            for (const RoomDoor& door : room->doors) ids.insert(door.id);
    };
    for (const auto& entry : level.rooms)
        if (entry) add(*entry);
    if (const HouseLayout* h = content.FindHouse(level.house))
        for (const HouseRoom& room : h->rooms) add(room.room);
    return ids;
}

std::string Describe(const DoorMark& mark) {
    // Turns each channel from 0..1 back into a byte. Rounding instead of truncating matters, as a
    // product such as 127.9999 must print as 128, or hex 80.
    return fmt::format("{} #{:02x}{:02x}{:02x}", DoorMarks::ShapeName(mark.shape), std::lround(mark.colour.r * 255),
                       std::lround(mark.colour.g * 255), std::lround(mark.colour.b * 255));
}

// The per-level design rules; one line per broken one.
void CheckLevel(const GameContent& content, const LevelRecord& level, const std::string& name,
                const LevelMeasurement& m, std::vector<std::string>& problems) {
    // With an incomplete measurement the count of finished houses is only a lower bound, so a
    // difference from the intended number would prove nothing and the rule is skipped.
    if (m.complete && m.finishedHouses != static_cast<size_t>(level.finishedHouses))
        problems.push_back(fmt::format("{}: {} finished house{} where {} {} meant", name, m.finishedHouses,
                                       m.finishedHouses == 1 ? "" : "s", level.finishedHouses,
                                       level.finishedHouses == 1 ? "is" : "are"));
    // The rule below compares the marks of ids, so it applies only to levels whose mats show them.
    if (level.doorHints != DoorHints::Ids) return;
    const std::set<int> ids = DoorIds(content, level);
    // Starting b just after a visits each unordered pair once: ids 1, 2 and 3 give (1, 2), (1, 3)
    // and (2, 3), so a clash is reported on one line, smaller id first.
    for (auto a = ids.begin(); a != ids.end(); ++a)
        for (auto b = std::next(a); b != ids.end(); ++b)
            if (DoorMarks::LookAlike(DoorMarks::For(*a), DoorMarks::For(*b)))
                problems.push_back(fmt::format("{}: door ids {} ({}) and {} ({}) look alike", name, *a,
                                               Describe(DoorMarks::For(*a)), *b, Describe(DoorMarks::For(*b))));
}

void PrintTableHeader(std::ostream& out) {
    out << fmt::format("{:>5} {:<22} {:<5} {:>5} {:>4} {:>5} {:>6} {:>8} {:>9} {:>11} {:>7} {:>8} {:>7} {:>6}\n",
                       "level", "id", "hints", "rooms", "free", "spare", "houses", "states", "dead-ends", "wrong-first",
                       "touches", "expected", "seconds", "fair");
}

void PrintTableRow(std::ostream& out, size_t index, const LevelRecord& level, const LevelMeasurement& m) {
    // Put before the counts that a spent state budget cuts short, so ">120" reads as "at least 120
    // were found".
    const std::string more = m.complete ? "" : ">";
    out << fmt::format(
        "{:>5} {:<22} {:<5} {:>5} {:>4} {:>5} {:>6} {:>8} {:>9} {:>5}/{:<2} {:>3.0f}% {:>7} {:>8.2f} {:>7} {:>6.0f}\n",
        index, level.id, level.doorHints == DoorHints::Ids ? "ids" : "doors", m.rooms, m.freeCells, m.spareCells,
        more + std::to_string(m.finishedHouses), more + std::to_string(m.reachableStates),
        more + std::to_string(m.deadEndDrops), m.firstWrongDrops, m.firstCuedDrops, 100 * m.WrongFirstShare(),
        m.fewestTouches, m.expectedWrongDrops, level.seconds > 0 ? std::to_string(level.seconds) : "-",
        LevelRamp::FairSeconds(m));
}

}  // namespace

// The first failing stage decides the code: broken content ends the run at once, an unsolvable
// level is reported only after the remaining levels have been tried, and design problems come
// last.
int LevelCheck::Run(const std::filesystem::path& folder, std::ostream& out, std::ostream& err,
                    const LevelCheckOptions& options) {
    ContentLoadResult loaded = ContentLoader::Load(folder);
    if (!loaded.Ok()) {
        for (const ContentProblem& p : loaded.problems) err << "levelcheck: " << p.ToString() << '\n';
        err << fmt::format("levelcheck: {} problem{} in {}; no level was solved\n", loaded.problems.size(),
                           loaded.problems.size() == 1 ? "" : "s", folder.generic_string());
        return CONTENT_PROBLEMS;
    }
    // Dereferenced only after the Ok test above has returned for broken content.
    const GameContent& content = *loaded.content;
    int unsolvable = 0;
    std::vector<LevelMeasurement> measures;
    std::vector<std::string> design;
    if (options.table) PrintTableHeader(out);
    for (size_t i = 0; i < content.levels.size(); ++i) {
        const LevelRecord& level = content.levels[i];
        std::string name = fmt::format("level {} '{}'", i, level.id);
        LevelPuzzle puzzle(content, static_cast<int>(i));
        SolveResult result = LevelSolver(puzzle).Solve();
        // A solution counts only if it also replays on the puzzle. CheckSolution gives a message
        // when it does not, and the level is then handled like one without a solution, with that
        // message as its reason.
        if (result.solved) {
            if (auto wrong = LevelSolver::CheckSolution(puzzle, result.steps)) {
                result.solved = false;
                result.reason = "the solution found does not replay: " + *wrong;
            }
        }
        // Measured before the unsolvable case is skipped, so that measures[i] belongs to
        // content.levels[i]; LevelRamp::Check receives the two lists side by side. The reference m
        // stays valid only until the next push_back, which comes in the next round of the loop.
        measures.push_back(LevelMeasure(puzzle, level.doorHints).Measure());
        const LevelMeasurement& m = measures.back();
        if (!result.solved) {
            err << fmt::format("levelcheck: {}: unsolvable: {}\n", name, result.reason);
            ++unsolvable;
            continue;
        }
        // Design problems are collected here for both kinds of output and printed after the loop.
        // Levels that cannot be solved have already been skipped.
        CheckLevel(content, level, name, m, design);
        if (options.table) {
            PrintTableRow(out, i, level, m);
            continue;
        }
        out << fmt::format(
            "{} (house '{}', {} room{}, {}): solved in {} drop{}, {} states searched, {} finished house{}\n", name,
            level.house, puzzle.Tray().size(), puzzle.Tray().size() == 1 ? "" : "s",
            level.seconds > 0 ? fmt::format("{} s", level.seconds) : "no time limit", result.steps.size(),
            result.steps.size() == 1 ? "" : "s", result.statesVisited, m.finishedHouses,
            m.finishedHouses == 1 ? "" : "s");
        // Drops are numbered from 1 for the reader, while the tray index is printed as the step
        // holds it.
        for (size_t s = 0; s < result.steps.size(); ++s) {
            const SolutionStep& step = result.steps[s];
            out << fmt::format("  {} drop {}: tray {} room '{}' turns {} cell ({}, {}) snap ({:.2f}, {:.2f}, {:.2f})\n",
                               name, s + 1, step.trayIndex, step.room, step.placement.turns, step.placement.at.x,
                               step.placement.at.y, step.snapPosition.x, step.snapPosition.y, step.snapPosition.z);
        }
    }
    // Returning here drops the design lines gathered so far and skips the ramp, which is therefore
    // judged only when every level is solvable.
    if (unsolvable > 0) {
        err << fmt::format("levelcheck: {} of {} levels cannot be completed\n", unsolvable, content.levels.size());
        return UNSOLVABLE;
    }
    if (options.ramp)
        for (std::string& line : LevelRamp::Check(content.levels, measures))
            design.push_back("ramp: " + std::move(line));
    if (!design.empty()) {
        for (const std::string& line : design) err << "levelcheck: " << line << '\n';
        err << fmt::format("levelcheck: {} design problem{} in {} levels\n", design.size(),
                           design.size() == 1 ? "" : "s", content.levels.size());
        return DESIGN_PROBLEMS;
    }
    out << fmt::format("levelcheck: {} levels, all solvable\n", content.levels.size());
    return OK;
}

}  // namespace house
