// The level checker's report and exit codes.
#include <gtest/gtest.h>

#include <sstream>

#include "game/content/LevelCheck.h"
#include "tests/game/content/ContentFixtures.h"

namespace {

using house::LevelCheck;

const std::filesystem::path FIXTURES = std::filesystem::path(__FILE__).parent_path() / "fixtures";

TEST(LevelCheck, PrintsOneLinePerDropAndSucceeds) {
    content_testing::ContentFolder folder(content_testing::ValidFiles());
    std::ostringstream out, err;
    EXPECT_EQ(LevelCheck::Run(folder.Path(), out, err, {.countSolutions = true}), LevelCheck::OK);
    EXPECT_EQ(err.str(), "");
    const std::string text = out.str();
    EXPECT_NE(text.find("level 3 'level-3' (house 'cottage', 1 room, 90 s): solved in 1 drop, "), std::string::npos) << text;
    EXPECT_NE(text.find(", 1 finished house\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  level 1 'level-1' drop 1: tray 0 room 'bedroom' turns 0 cell (1, 0) snap (1.50, 0.00, 0.50)\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("levelcheck: 8 levels, all solvable\n"), std::string::npos) << text;
}

TEST(LevelCheck, NamesEveryProblemAndSolvesNothingWhenContentIsBroken) {
    std::ostringstream out, err;
    EXPECT_EQ(LevelCheck::Run(FIXTURES / "broken", out, err), LevelCheck::CONTENT_PROBLEMS);
    EXPECT_EQ(out.str(), "");
    const std::string text = err.str();
    EXPECT_NE(text.find("levels.json: levels[2].rooms[1]: room 'kitchen2' does not exist\n"), std::string::npos) << text;
    EXPECT_NE(text.find("levelcheck: 8 problems in "), std::string::npos) << text;
}

TEST(LevelCheck, NamesTheLevelThatCannotBeCompleted) {
    std::ostringstream out, err;
    EXPECT_EQ(LevelCheck::Run(FIXTURES / "unsolvable", out, err), LevelCheck::UNSOLVABLE);
    const std::string text = err.str();
    EXPECT_NE(text.find("levelcheck: level 3 'dead-end': unsolvable: the tray rooms fit together"), std::string::npos) << text;
    EXPECT_NE(text.find("levelcheck: 1 of 8 levels cannot be completed\n"), std::string::npos) << text;
    EXPECT_NE(out.str().find("level 4 'level-4'"), std::string::npos) << "the other levels are still solved";
}

}  // namespace
