// The level checker's report and exit codes.
#include <gtest/gtest.h>

#include <sstream>

#include "game/content/LevelCheck.h"
#include "tests/game/content/ContentFixtures.h"

namespace {

using house::LevelCheck;

// Built from the source directory, not the working directory, so the broken and unsolvable folders
// are found wherever the tests are started.
const std::filesystem::path FIXTURES = std::filesystem::path(HOUSE_SOURCE_DIR) / "tests/game/content/fixtures";

// The ramp is switched off because this content has eight levels, seven after the spare one, and
// the ramp rule refuses so short a list. With it on, the same content ends in DESIGN_PROBLEMS, as
// the last test shows.
TEST(LevelCheck, PrintsOneLinePerDropAndSucceeds) {
    content_testing::ContentFolder folder(content_testing::ValidFiles());
    std::ostringstream out, err;
    EXPECT_EQ(LevelCheck::Run(folder.Path(), out, err, {.ramp = false}), LevelCheck::OK);
    EXPECT_EQ(err.str(), "");
    const std::string text = out.str();
    EXPECT_NE(text.find("level 3 'level-3' (house 'cottage', 1 room, 90 s): solved in 1 drop, "), std::string::npos)
        << text;
    EXPECT_NE(text.find(", 1 finished house\n"), std::string::npos) << text;
    // The cell is where the room's placement is anchored, while the snap is the middle of what it
    // covers: halfway between columns 1 and 2 and between rows 0 and 1, hence 1.50 and 0.50. Board
    // y becomes world z.
    EXPECT_NE(
        text.find("  level 1 'level-1' drop 1: tray 0 room 'bedroom' turns 0 cell (1, 0) snap (1.50, 0.00, 0.50)\n"),
        std::string::npos)
        << text;
    EXPECT_NE(text.find("levelcheck: 8 levels, all solvable\n"), std::string::npos) << text;
}

TEST(LevelCheck, NamesEveryProblemAndSolvesNothingWhenContentIsBroken) {
    std::ostringstream out, err;
    // Content problems end the run before any solving, so the output stream stays empty and the
    // whole report goes to the error stream. The indices in a problem's field path count from 0.
    EXPECT_EQ(LevelCheck::Run(FIXTURES / "broken", out, err), LevelCheck::CONTENT_PROBLEMS);
    EXPECT_EQ(out.str(), "");
    const std::string text = err.str();
    EXPECT_NE(text.find("levels.json: levels[2].rooms[1]: room 'kitchen2' does not exist\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("levelcheck: 8 problems in "), std::string::npos) << text;
}

TEST(LevelCheck, NamesTheLevelThatCannotBeCompleted) {
    std::ostringstream out, err;
    // The ramp is left on and this list is too short for it, yet the result is UNSOLVABLE: a level
    // that cannot be completed decides the exit code ahead of design problems.
    EXPECT_EQ(LevelCheck::Run(FIXTURES / "unsolvable", out, err), LevelCheck::UNSOLVABLE);
    const std::string text = err.str();
    EXPECT_NE(text.find("levelcheck: level 3 'dead-end': unsolvable: the tray rooms fit together"), std::string::npos)
        << text;
    EXPECT_NE(text.find("levelcheck: 1 of 8 levels cannot be completed\n"), std::string::npos) << text;
    // One unsolvable level must not stop the loop. Level 4 comes after the dead end and still has
    // its line on the output stream.
    EXPECT_NE(out.str().find("level 4 'level-4'"), std::string::npos) << "the other levels are still solved";
}

TEST(LevelCheck, PrintsATableOfMeasures) {
    content_testing::ContentFolder folder(content_testing::ValidFiles());
    std::ostringstream out, err;
    EXPECT_EQ(LevelCheck::Run(folder.Path(), out, err, {.table = true, .ramp = false}), LevelCheck::OK) << err.str();
    const std::string text = out.str();
    EXPECT_NE(
        text.find("level id                     hints rooms free spare houses   states dead-ends wrong-first touches "
                  "expected seconds   fair\n"),
        std::string::npos)
        << text;
    // The numbers hang together: the one room fills all 4 free cells, so 0 are spare. The 2 states
    // are the board before and after its drop, the single cued first drop is not wrong (0/1), and
    // one drag without taps makes 1 touch.
    EXPECT_NE(
        text.find("    3 level-3                ids       1    4     0      1        2         0     0/1    0%       1 "
                  "    0.00      90     10\n"),
        std::string::npos)
        << text;
    EXPECT_EQ(text.find("drop 1"), std::string::npos) << "the table instead of the solutions";
}

TEST(LevelCheck, FailsIdsThatLookAlikeWhereTheMatsShowThem) {
    auto files = content_testing::ValidFiles();
    // Ids 1 and 11 take the same mark; the second door faces the board's edge.
    files["rooms/bedroom.json"]["doors"].push_back({{"cell", {1, 1}}, {"side", "north"}, {"id", 11}});
    // Every level gets plain mats first and then level 2 alone goes back to ids, so exactly one
    // level can show the clash. The loop takes each level by reference, since a copy would leave
    // the files unchanged.
    for (auto& level : files["levels.json"]["levels"]) level["doorHints"] = "doors";
    files["levels.json"]["levels"][2]["doorHints"] = "ids";
    content_testing::ContentFolder folder(files);
    std::ostringstream out, err;
    EXPECT_EQ(LevelCheck::Run(folder.Path(), out, err, {.ramp = false}), LevelCheck::DESIGN_PROBLEMS);
    const std::string text = err.str();
    EXPECT_NE(text.find("levelcheck: level 2 'level-2': door ids 1 (disc #d7263d) and 11 (disc #d7263d) look alike\n"),
              std::string::npos)
        << text;
    // The exact count matters here: it proves that the other levels, whose mats show only doors,
    // are not reported for the same pair of ids.
    EXPECT_NE(text.find("levelcheck: 1 design problem in 8 levels\n"), std::string::npos)
        << "plain mats show no ids: " << text;
}

TEST(LevelCheck, FailsSeveralFinishedHousesUnlessTheLevelMeansThem) {
    // Two bunks of one template swap between the hall's two doors.
    auto files = content_testing::ValidFiles();
    // Together with the door the hall already has, this gives two places where a door with id 1 is
    // met, one for each bunk.
    files["rooms/hall.json"]["doors"].push_back({{"cell", {0, 1}}, {"side", "east"}, {"id", 1}});
    files["rooms/bunk.json"] = {{"cells", {{0, 0}, {1, 0}}},
                                {"doors", {{{"cell", {0, 0}}, {"side", "west"}, {"id", 1}}}},
                                {"colour", "#9cc3e6"}};
    // Both tray entries name one template, but they count as separate rooms: first bunk at one
    // door and second at the other, or the reverse, makes 2 finished houses.
    files["levels.json"]["levels"][5]["rooms"] = {"bunk", "bunk"};
    {
        content_testing::ContentFolder folder(files);
        std::ostringstream out, err;
        EXPECT_EQ(LevelCheck::Run(folder.Path(), out, err, {.ramp = false}), LevelCheck::DESIGN_PROBLEMS);
        EXPECT_NE(err.str().find("levelcheck: level 5 'level-5': 2 finished houses where 1 is meant\n"),
                  std::string::npos)
            << err.str();
    }
    // The only change from the failing run is the declared number of finished houses. Matching the
    // 2 that are found turns the result to OK, so nothing else in these files was being reported.
    files["levels.json"]["levels"][5]["finishedHouses"] = 2;
    content_testing::ContentFolder folder(files);
    std::ostringstream out, err;
    EXPECT_EQ(LevelCheck::Run(folder.Path(), out, err, {.ramp = false}), LevelCheck::OK) << err.str();
}

TEST(LevelCheck, JudgesTheRampUnlessToldNotTo) {
    content_testing::ContentFolder folder(content_testing::ValidFiles());
    std::ostringstream out, err;
    // Leaving out the options judges the ramp. The content is the same that passes in the first
    // test, so the ramp alone causes this exit code.
    EXPECT_EQ(LevelCheck::Run(folder.Path(), out, err), LevelCheck::DESIGN_PROBLEMS);
    EXPECT_NE(err.str().find("levelcheck: ramp: the list has 7 levels after the spare one"), std::string::npos)
        << err.str();
}

}  // namespace
