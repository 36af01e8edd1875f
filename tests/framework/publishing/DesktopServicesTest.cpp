// The desktop's own ad and review services, run headless: the fill setting, the ad card's
// countdown and buttons, and the rating card with its outcomes, through the bridge and the
// rate-us handler as a game reaches them.
#include "framework/publishing/DesktopAdService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/Find.h"
#include "engine/scene/World.h"
#include "framework/publishing/AdFill.h"
#include "framework/publishing/DesktopReviewService.h"
#include "framework/publishing/FrameworkSystem.h"
#include "framework/publishing/PublishingTestSupport.h"
#include "framework/publishing/RateUsHandler.h"
#include "framework/publishing/ShowInterstitialAdEvent.h"
#include "framework/publishing/ShowRewardedVideoEvent.h"

namespace {

using orvo::AdCard;
using orvo::AdFill;
using orvo::DesktopAdService;
using orvo::FrameworkSystem;

// Checks how the fill setting is parsed, then plays the ad and rating cards through to their
// outcomes. For ads, a test makes the bridge with a chosen fill and sends an event; the bridge
// asks the service, which shows a card or refuses, and the callbacks add one word each to a shared
// list. For ratings, the handler asks the review service for a card, and the outcome is read from
// the log and the opened addresses. The bridge or handler must be made before a request is sent,
// and simulated time drives the countdowns.
TEST(AdFill, ReadsAlwaysNeverOrOneInN) {
    EXPECT_EQ(AdFill::Parse("always"), AdFill::Always());
    EXPECT_EQ(AdFill::Parse("never"), AdFill::Never());
    EXPECT_EQ(AdFill::Parse("3"), AdFill::OneIn(3));
    // The whole text has to be a positive number: 0 and -1 are out of range, and "3x" is refused
    // although it starts with a valid digit.
    for (const char* bad : {"", "0", "-1", "3x", "sometimes"}) EXPECT_EQ(AdFill::Parse(bad), std::nullopt) << bad;
    EXPECT_EQ(AdFill::OneIn(3).ToString(), "one in 3");
}

class DesktopAdServiceTest : public publishing_test::PublishingTest {
protected:
    // Replaces the service and makes a bridge around it. The test keeps its own pointer, which it
    // needs to reach the showing card.
    FrameworkSystem* MakeBridge(AdFill fill) {
        ads = std::make_shared<DesktopAdService>(DesktopAdService::Settings{.fill = fill});
        // Lives until the function returns, so the bridge has its service before it starts.
        engine::World::BuildScope build;
        auto* bridge = engine::SceneObject::Create("FrameworkSystem")->AddComponent<FrameworkSystem>();
        bridge->adService = ads;
        return bridge;
    }
    // Each outcome adds its own word, so comparing the whole list catches a wrong callback as well
    // as one called twice.
    void RequestRewarded() {
        orvo::ShowRewardedVideoEvent::Create([this] { heard.emplace_back("completed"); },
                                             [this] { heard.emplace_back("failed"); },
                                             [this] { heard.emplace_back("skipped"); })
            .Send();
    }

    std::shared_ptr<DesktopAdService> ads;
    std::vector<std::string> heard;
};

// No time is run here: the refusal has to reach the failed callback while the event is being sent.
TEST_F(DesktopAdServiceTest, WithFillNeverARewardedRequestShowsTheToastAndCallsFailed) {
    MakeBridge(AdFill::Never());
    RequestRewarded();
    EXPECT_EQ(heard, (std::vector<std::string>{"failed"}));
    EXPECT_EQ(ToastText(), "Ad is not ready!");
    EXPECT_EQ(ads->ShowingCard(), nullptr);
}

TEST_F(DesktopAdServiceTest, ARewardedCardCountsDownAndCompletesAfterItsLength) {
    MakeBridge(AdFill::Always());
    RequestRewarded();
    AdCard* card = ads->ShowingCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->kind, AdCard::Kind::Rewarded);
    EXPECT_EQ(card->countdownText->text(), "10");
    EXPECT_FALSE(ads->IsRewardedVideoAvailable()) << "one ad at a time";
    runtime().RunFor(9.5);
    // Half a second is left of the ten and the text shows 1, so the countdown rounds up.
    EXPECT_EQ(card->countdownText->text(), "1");
    EXPECT_TRUE(heard.empty());
    // Brings the total to 10.25 s, just past the card's length.
    runtime().RunFor(0.75);
    EXPECT_EQ(heard, (std::vector<std::string>{"completed"}));
    EXPECT_EQ(ads->ShowingCard(), nullptr);
    EXPECT_EQ(engine::FindObjectOfType<AdCard>(), nullptr);
}

// Ends a rewarded card early in different ways and expects exactly one callback for each.
TEST_F(DesktopAdServiceTest, SkippedFailedOrTakenDownTheCardReportsSo) {
    const struct {
        const char* name;
        std::function<void(DesktopAdService&)> act;
        const char* heard;
    } cases[] = {
        {"skip button", [](DesktopAdService& s) { s.ShowingCard()->button->onClick.Invoke(); }, "skipped"},
        {"taken down", [](DesktopAdService& s) { engine::DestroyImmediate(&s.ShowingCard()->sceneObject()); },
         "failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts in a new process, so a card or bridge from the case before cannot take
        // part.
        NewProcess();
        heard.clear();
        MakeBridge(AdFill::Always());
        RequestRewarded();
        runtime().RunFor(2);
        c.act(*ads);
        // Runs far beyond the ten-second length, so a late "completed" from a card already ended
        // would be heard.
        runtime().RunFor(20);
        EXPECT_EQ(heard, (std::vector<std::string>{c.heard}));
    }
    // Reuses the last case's bridge, whose card is already gone. The forced failure must be
    // reported during the send, without a card.
    ads->FailNextShow();
    heard.clear();
    RequestRewarded();
    EXPECT_EQ(heard, (std::vector<std::string>{"failed"}));
    EXPECT_EQ(ads->ShowingCard(), nullptr);
}

TEST_F(DesktopAdServiceTest, AnInterstitialCardClosesItselfOrByItsButton) {
    FrameworkSystem* bridge = MakeBridge(AdFill::Always());
    // Interstitials are not shown at highest level 1, so the bridge is given a level that allows
    // them.
    bridge->highestLevelNumber = 2;
    // The bridge spaces interstitials 30 s apart, counted from its start.
    runtime().RunFor(30);
    orvo::ShowInterstitialAdEvent::Create().Send();
    ASSERT_NE(ads->ShowingCard(), nullptr);
    EXPECT_EQ(ads->ShowingCard()->kind, AdCard::Kind::Interstitial);
    // Long enough for the card to close by itself, with no button pressed.
    runtime().RunFor(5.25);
    EXPECT_EQ(ads->ShowingCard(), nullptr);
    // With the 5.25 s above, 35.25 s have passed since the first show, so the pacing allows a
    // second one.
    runtime().RunFor(30);
    orvo::ShowInterstitialAdEvent::Create().Send();
    ads->ShowingCard()->button->onClick.Invoke();
    runtime().RunFrames(1);
    EXPECT_EQ(ads->ShowingCard(), nullptr);
}

// Talks to the service directly and asks twice per round. Round one loads an ad and finds it still
// ready; in round two both asks are loads that go unfilled; round three's first ask is the fourth
// load, which is filled again.
TEST_F(DesktopAdServiceTest, OneInNFillsOneLoadInN) {
    ads = std::make_shared<DesktopAdService>(DesktopAdService::Settings{.fill = AdFill::OneIn(3)});
    std::vector<bool> answers;
    for (int i = 0; i < 3; ++i) {
        answers.push_back(ads->IsRewardedVideoAvailable());
        // A loaded ad stays ready until shown.
        answers.push_back(ads->IsRewardedVideoAvailable());
        if (answers.back()) ads->ShowRewardedVideo();
        // Outlasts the ten-second card, so a refusal in the next round comes from the fill and not
        // from an ad still showing.
        runtime().RunFor(11);
    }
    // Every ask while nothing is loaded is a load: the first, the fourth, ...
    EXPECT_EQ(answers, (std::vector<bool>{true, true, false, false, true, true}));
}

class DesktopReviewServiceTest : public publishing_test::PublishingTest {
protected:
    // The service is assigned after the handler is created, which is early enough because the
    // handler is first used by TryToShow.
    void MakeHandler(const std::string& storePage) {
        review = std::make_shared<orvo::DesktopReviewService>(storePage);
        handler = engine::SceneObject::Create("RateUs")->AddComponent<orvo::RateUsHandler>();
        handler->reviewService = review;
    }
    std::shared_ptr<orvo::DesktopReviewService> review;
    orvo::RateUsHandler* handler = nullptr;
};

TEST_F(DesktopReviewServiceTest, TheCardOpensTheStorePageOnRate) {
    MakeHandler("https://store.example/house");
    engine::LogCapture log;
    handler->TryToShow();
    // The request needs frames to get as far as showing the card.
    runtime().RunFrames(2);
    ASSERT_NE(review->ShowingCard(), nullptr);
    review->ShowingCard()->rateButton->onClick.Invoke();
    runtime().RunFrames(2);
    EXPECT_EQ(runtime().openedUrls(), (std::vector<std::string>{"https://store.example/house"}));
    EXPECT_EQ(review->ShowingCard(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Rate us: the player opened the store's page"));
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

// Runs the flow with a store page that is refused, one the player declines, and one the platform
// cannot open.
TEST_F(DesktopReviewServiceTest, OutcomesAndErrorsAreLoggedByName) {
    const struct {
        const char* storePage;
        bool rate;
        const char* message;
        engine::LogType type;
    } cases[] = {
        {"", false, "Error while getting review flow: PlayStoreNotFound", engine::LogType::Error},
        {"file:///etc/passwd", false, "Error while getting review flow: PlayStoreNotFound", engine::LogType::Error},
        {"https://store.example/house", false, "Rate us: the player chose not now", engine::LogType::Log},
        // A platform that cannot open the page.
        {"https://store.example/house", true, "Error while getting launch flow: InternalError", engine::LogType::Error},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        NewProcess();
        MakeHandler(c.storePage);
        // Refuses every address, so the row that presses the rate button ends in the launch error.
        engine::Application::SetOpenURLHandler([](const std::string& /*url*/) { return false; });
        engine::LogCapture log;
        handler->TryToShow();
        runtime().RunFrames(2);
        // A flow that ends in an error before the card leaves nothing to press, so the rate flag
        // has no effect there.
        if (orvo::ReviewCard* card = review->ShowingCard())
            (c.rate ? card->rateButton : card->notNowButton)->onClick.Invoke();
        runtime().RunFrames(2);
        EXPECT_TRUE(log.Contains(c.type, c.message));
    }
}

}  // namespace
