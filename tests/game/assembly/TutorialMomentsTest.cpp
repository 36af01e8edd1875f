// The moments of play the hand tutorials and the clock give the window's pictures: each comes on
// its own level while nothing touches the game, and not on the others.
#include <gtest/gtest.h>

#include <fstream>

#include "game/assembly/BootedGame.h"
#include "game/assembly/GameMoment.h"

namespace {

using house::GameMoment;

class TutorialMomentsTest : public testing_support::BootedGame {
protected:
    void BootAtLevel(int level) {
        std::ofstream(dataFolder() / "Save.dat")
            << "{\"Orvo.Level.CurrentLevelNumber\":" << level << ",\"Orvo.Level.HighestLevelNumber\":" << level << "}";
        Boot();
        ASSERT_TRUE(RunUntilReady());
    }
    // Which of the three moments came within `seconds` of untouched play.
    std::vector<GameMoment> Seen(double seconds) {
        std::vector<GameMoment> seen;
        runtime().RunUntil(
            [&] {
                for (GameMoment m : {GameMoment::SlideHand, GameMoment::TapHand, GameMoment::Counting})
                    if (house::IsHappening(m) && std::find(seen.begin(), seen.end(), m) == seen.end())
                        seen.push_back(m);
                return false;
            },
            seconds);
        return seen;
    }
};

TEST_F(TutorialMomentsTest, LevelOneShowsTheSlideHandPartWay) {
    BootAtLevel(1);
    EXPECT_EQ(Seen(6), std::vector<GameMoment>{GameMoment::SlideHand});
}

TEST_F(TutorialMomentsTest, LevelTwoShowsTheTapHandLettingGo) {
    BootAtLevel(2);
    EXPECT_EQ(Seen(6), std::vector<GameMoment>{GameMoment::TapHand});
}

TEST_F(TutorialMomentsTest, ATimedLevelCountsOnlyOnceTouched) {
    const auto timed = [&] {
        house::ContentLoadResult loaded =
            house::ContentLoader::Load(std::filesystem::path(HOUSE_SOURCE_DIR) / "content");
        for (size_t i = 0; i < loaded.content->levels.size(); ++i)
            if (loaded.content->levels[i].seconds > 0) return static_cast<int>(i);
        return -1;
    }();
    ASSERT_GT(timed, 0);
    BootAtLevel(timed);
    EXPECT_TRUE(Seen(3).empty()) << "the clock waits for the first touch";
    const glm::vec2 corner{5, 5};
    fingers->Press(0, corner);
    fingers->Wait();
    fingers->Release(0);
    EXPECT_EQ(Seen(3), std::vector<GameMoment>{GameMoment::Counting});
}

}  // namespace
