// The content the game ships: it loads, every level can be completed, and the levels teach the
// puzzle step by step.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/content/ContentLoader.h"
#include "game/content/LevelMeasure.h"
#include "game/content/LevelPuzzle.h"
#include "game/content/LevelRamp.h"
#include "game/content/LevelSolver.h"

namespace {

using house::LevelPuzzle;
using house::LevelSolver;

// Loads the shipped content directory once for the whole suite and checks it level by level,
// mostly by building a LevelPuzzle from a level index and handing it to LevelSolver or
// LevelMeasure. The result sits behind a static pointer shared by the tests, so they read it and
// must not change it. SetUp stops a test before its body when loading reported problems, because
// Content() dereferences the content without a check. Level numbers are indices into the level
// list: index 0 is the spare level and play starts at 1.
class ShippedContent : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const auto root = std::filesystem::path(HOUSE_SOURCE_DIR);
        _loaded = new house::ContentLoadResult(house::ContentLoader::Load(root / "content"));
    }
    static void TearDownTestSuite() {
        delete _loaded;
        _loaded = nullptr;
    }
    // A fatal failure in SetUp makes gtest skip the test body. The message is evaluated only when
    // the assertion fails, so front() is not reached on an empty problem list after a good load.
    void SetUp() override { ASSERT_TRUE(_loaded->Ok()) << _loaded->problems.front().ToString(); }
    static const house::GameContent& Content() { return *_loaded->content; }

    // Whether a tray room can stand correctly before any other tray room is on the board.
    static bool CorrectAtStart(const LevelPuzzle& puzzle, const LevelSolver& solver, size_t position) {
        // One correct placement is enough. A room with no fitting placement skips the loop and
        // counts as not correct.
        for (const house::Placement& p : solver.FittingPlacements(position))
            if (puzzle.InitialBoard().IsInCorrectPlace(house::Place(*puzzle.Tray()[position].room, p))) return true;
        return false;
    }

    static house::ContentLoadResult* _loaded;
};

house::ContentLoadResult* ShippedContent::_loaded = nullptr;

TEST_F(ShippedContent, EveryLevelCanBeCompleted) {
    ASSERT_GE(Content().levels.size(), 25u);
    for (size_t i = 0; i < Content().levels.size(); ++i) {
        LevelPuzzle puzzle(Content(), static_cast<int>(i));
        house::SolveResult result = LevelSolver(puzzle).Solve();
        // Fatal, because the steps of an unsolved level are not worth checking on the next line.
        ASSERT_TRUE(result.solved) << "level " << i << ": " << result.reason;
        // The solver's own steps go through a second check, so a wrong claim of success does not
        // pass; nullopt means it found nothing to object to.
        EXPECT_EQ(LevelSolver::CheckSolution(puzzle, result.steps), std::nullopt) << "level " << i;
        EXPECT_EQ(Content().levels[i].controller, "DefaultLevelController");
        EXPECT_LE(puzzle.House().width, 6);
        EXPECT_LE(puzzle.House().height, 6);
    }
}

TEST_F(ShippedContent, TheFirstLevelsTeachSlidingThenTurning) {
    LevelPuzzle first(Content(), 1);
    LevelSolver firstSolver(first);
    ASSERT_EQ(first.Tray().size(), 1u);
    house::SolveResult slide = firstSolver.Solve();
    // steps[0] is read next, so an unsolved level has to end the test here.
    ASSERT_TRUE(slide.solved);
    EXPECT_EQ(slide.steps[0].placement.turns, 0) << "level 1's room slides straight in";
    // With a single solution, the zero turns found above are the only answer and not one of
    // several.
    EXPECT_EQ(firstSolver.CountSolutions(10), 1u);

    LevelPuzzle second(Content(), 2);
    ASSERT_EQ(second.Tray().size(), 1u);
    LevelSolver secondSolver(second);
    house::SolveResult turn = secondSolver.Solve();
    ASSERT_TRUE(turn.solved);
    EXPECT_EQ(turn.steps[0].placement.turns, 1) << "level 2's room needs one quarter turn";
    EXPECT_EQ(secondSolver.CountSolutions(10), 1u);
    // Zero seconds means no time limit, the same reading as the seconds > 0 count in the time
    // limit test below.
    EXPECT_EQ(Content().levels[1].seconds, 0);
    EXPECT_EQ(Content().levels[2].seconds, 0);
}

TEST_F(ShippedContent, LevelsRampUpByTheMeasure) {
    // The fixed indices below (1 to 6, then 7 to the end) rest on this count, so adding or
    // removing a level means revisiting them as well.
    ASSERT_EQ(Content().levels.size(), 41u) << "the spare level and forty to play";
    std::vector<house::LevelMeasurement> measures;
    for (size_t i = 0; i < Content().levels.size(); ++i) {
        LevelPuzzle puzzle(Content(), static_cast<int>(i));
        // Level 0 is measured too, which keeps measures[i] in step with levels[i].
        measures.push_back(house::LevelMeasure(puzzle, Content().levels[i].doorHints).Measure());
        EXPECT_EQ(measures.back().finishedHouses, 1u) << "level " << i;
    }
    // Comparing with an empty list, rather than asking for its size, makes gtest print the ramp's
    // complaints on failure.
    EXPECT_EQ(house::LevelRamp::Check(Content().levels, measures), std::vector<std::string>{});

    // The first levels teach the moves with nothing to get wrong, growing a room at a time.
    size_t previous = 0;
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(measures[static_cast<size_t>(i)].expectedWrongDrops, 0) << "level " << i;
        size_t rooms = LevelPuzzle(Content(), i).Tray().size();
        EXPECT_GE(rooms, previous) << "level " << i << " has fewer rooms than the one before";
        // Ties are allowed: levels 1 and 2 both have one tray room.
        previous = rooms;
    }
    for (size_t i = 7; i < Content().levels.size(); ++i) {
        EXPECT_GE(measures[i].rooms, 4) << "the looped levels are the full game";
        EXPECT_GT(measures[i].expectedWrongDrops, 0) << "level " << i << " can be got wrong";
    }
    // max_element returns the first of equal maxima, so the last level must be strictly harder
    // than all before it. Values of 3, 9, 9 would give index 1 and fail.
    auto hardest = std::max_element(measures.begin(), measures.end(), [](const auto& a, const auto& b) {
        return a.expectedWrongDrops < b.expectedWrongDrops;
    });
    EXPECT_EQ(hardest - measures.begin(), static_cast<long>(measures.size()) - 1) << "the last level is the hardest";
}

TEST_F(ShippedContent, LaterLevelsUseHolesObstaclesSeveralDoorsAndTimeLimits) {
    int timed = 0, withHoles = 0, withObstacle = 0, roomsWithSeveralDoors = 0;
    for (const auto& level : Content().levels) {
        // The comparison adds 0 or 1, so this counts levels, as do the next two totals: a house
        // with three holes adds one to withHoles, and a house used by two levels adds two.
        timed += level.seconds > 0;
        const house::HouseLayout& h = *Content().FindHouse(level.house);
        withHoles += std::count(h.cells.begin(), h.cells.end(), false) > 0;
        withObstacle += std::any_of(h.rooms.begin(), h.rooms.end(), [](const auto& r) { return !r.connected; });
        // A tray slot may be empty, hence the test on name. Rooms are counted per appearance, so
        // one used in three levels counts three times.
        for (const auto& name : level.rooms)
            if (name && Content().FindRoom(*name)->doors.size() >= 2) ++roomsWithSeveralDoors;
    }
    EXPECT_GE(timed, 4);
    EXPECT_GE(withHoles, 8);
    EXPECT_GE(withObstacle, 1);
    EXPECT_GE(roomsWithSeveralDoors, 20);
}

TEST_F(ShippedContent, ChainsMustBeBuiltOutwardFromTheHall) {
    // Level 4: the first tray room stands correctly only next to the second one.
    LevelPuzzle puzzle(Content(), 4);
    LevelSolver solver(puzzle);
    ASSERT_EQ(puzzle.Tray().size(), 2u);
    EXPECT_FALSE(CorrectAtStart(puzzle, solver, 0));
    EXPECT_TRUE(CorrectAtStart(puzzle, solver, 1));
    house::SolveResult result = solver.Solve();
    ASSERT_TRUE(result.solved);
    // The solver has to agree with the two checks above: only tray index 1 can go first.
    EXPECT_EQ(result.steps[0].trayIndex, 1);

    // From level 7 on every level has such a room, but for one whose doors all share one id: there
    // any room may stand next to the hall, and only the tiling forces the chains.
    size_t chainedLevels = 0, looped = 0;
    // looped advances with i, so 41 levels give 41 - 7 = 34.
    for (size_t i = 7; i < Content().levels.size(); ++i, ++looped) {
        LevelPuzzle later(Content(), static_cast<int>(i));
        LevelSolver laterSolver(later);
        bool chained = false;
        // One room that cannot start is enough; the short circuit then spares the remaining rooms
        // the search.
        for (size_t r = 0; r < later.Tray().size(); ++r) chained = chained || !CorrectAtStart(later, laterSolver, r);
        chainedLevels += chained;
    }
    // Allows one exception: with 34 levels, at least 33 must be chained. Adding on the left avoids
    // an unsigned subtraction that would wrap at zero.
    EXPECT_GE(chainedLevels + 1, looped);
}

TEST_F(ShippedContent, LookAlikesFitInSeveralPlacesButStandCorrectlyInOne) {
    LevelPuzzle puzzle(Content(), 6);
    LevelSolver solver(puzzle);
    for (size_t r = 0; r < puzzle.Tray().size(); ++r)
        EXPECT_GT(solver.FittingPlacements(r).size(), 1u) << puzzle.Tray()[r].room->name;
    // Fitting looks at one room by itself, while a solution covers the whole tray, so several fits
    // per room and a single solution do not conflict.
    EXPECT_EQ(solver.CountSolutions(10), 1u);
}

}  // namespace
