// The game's publishing calls, played by the bot: the analytics reports of each level, and the
// store-rating request after the win that makes the highest level 3 and after no other.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/Orvo.h"
#include "framework/levels/LevelSystem.h"
#include "framework/publishing/IAnalyticsService.h"
#include "framework/publishing/IReviewService.h"
#include "game/assembly/BootedGame.h"

namespace {

// Writes starts, wins and failures as text into a single list, so one comparison checks their
// numbers and also how they interleave. The parameters are ignored.
class RecordingAnalytics : public orvo::IAnalyticsService {
public:
    std::vector<std::string> reports;
    void LevelStarted(int levelNumber, const Parameters& /*parameters*/) override {
        reports.push_back("started " + std::to_string(levelNumber));
    }
    void LevelCompleted(int levelNumber, const Parameters& /*parameters*/) override {
        reports.push_back("completed " + std::to_string(levelNumber));
    }
    void LevelFailed(int levelNumber, const Parameters& /*parameters*/) override {
        reports.push_back("failed " + std::to_string(levelNumber));
    }
};

// Grants every request and notes the highest level number at each.
class RecordingReview : public orvo::IReviewService {
public:
    std::vector<int> requestedAtHighest;
    std::shared_ptr<orvo::ReviewOperation> RequestReviewFlow() override {
        // Read at the time of the request, so the entry shows how far the player had come then and
        // not at the end of the run.
        requestedAtHighest.push_back(orvo::Orvo::GetSystem<orvo::LevelSystem>()->HighestLevelNumber());
        auto operation = std::make_shared<orvo::ReviewOperation>();
        // Completed before it is returned, so the caller finds the answer ready and need not wait
        // for later frames.
        operation->Complete(orvo::ReviewErrorCode::NoError, "granted");
        return operation;
    }
    std::shared_ptr<orvo::ReviewOperation> LaunchReviewFlow(const std::string& /*reviewInfo*/) override {
        auto operation = std::make_shared<orvo::ReviewOperation>();
        operation->Complete(orvo::ReviewErrorCode::NoError);
        return operation;
    }
};

using PublishingInGameTest = testing_support::BootedGame;

TEST_F(PublishingInGameTest, ReportsEveryLevelAndAsksForARatingAfterTheSecondWin) {
    auto analytics = std::make_shared<RecordingAnalytics>();
    auto review = std::make_shared<RecordingReview>();
    house::GameSetup::Options options;
    // The test keeps its own pointers to both recorders, so it can read them after the game has
    // used them. They are placed in the options before Boot, which receives them.
    options.publishing.analyticsService = analytics;
    options.publishing.reviewService = review;
    options.publishing.developmentMode = true;
    Boot(options);
    house::AutoPlayer bot = Bot();
    const house::AutoplayResult result = bot.Play(4, [](const std::string& /*line*/) {});
    ASSERT_EQ(result.won, 4);
    // Leaves a few frames for reports or requests that follow the last win.
    runtime().RunFrames(3);
    // Stops at "completed 4": a fifth start or a repeated report would make the lists differ.
    EXPECT_EQ(analytics->reports, (std::vector<std::string>{"started 1", "completed 1", "started 2", "completed 2",
                                                            "started 3", "completed 3", "started 4", "completed 4"}));
    // Four levels are won, yet the list holds a single entry: winning level 2 raises the highest
    // level to 3, and the wins of levels 3 and 4 add no request.
    EXPECT_EQ(review->requestedAtHighest, (std::vector<int>{3}));
}

}  // namespace
