// The ads and analytics bridge: the loader's stages, interstitial pacing in application time, the
// rewarded flow and its callbacks, the readiness query with its toast, the development mode and
// the level numbers the analytics reports carry.
#include "framework/publishing/FrameworkSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/core/EventManager.h"
#include "framework/gamestates/GameFailedEvent.h"
#include "framework/gamestates/GamePlayingEvent.h"
#include "framework/levels/GameWonEvent.h"
#include "framework/levels/LevelLoadedEvent.h"
#include "framework/levels/LevelSystem.h"
#include "framework/publishing/IAnalyticsService.h"
#include "framework/publishing/IsRewardedAdReadyEvent.h"
#include "framework/publishing/PublishingTestSupport.h"
#include "framework/publishing/ShowInterstitialAdEvent.h"
#include "framework/publishing/ShowRewardedVideoEvent.h"
#include "framework/ui/GameOpenLoading.h"
#include "framework/ui/SetGameOpenLoadingPercentageEvent.h"

namespace {

using orvo::FrameworkSystem;
using orvo::RewardedResult;
using publishing_test::ScriptedAdService;

// Sends game and ad events to the bridge and checks what it passes on to a scripted ad service and
// a recording analytics service. The fixture owns both services and hands them to the bridge as it
// is built, so a test that needs different answers changes them before making the bridge. Ad
// results are fed in by calling the callback the bridge left with the ad service. The pacing tests
// move simulated time to exact distances from the last show, and tests with tables start a new
// process for each row.
class RecordingAnalytics : public orvo::IAnalyticsService {
public:
    std::vector<std::string> reports;
    int flushes = 0;
    void LevelStarted(int levelNumber, const Parameters& /*parameters*/) override {
        reports.push_back("started " + std::to_string(levelNumber));
    }
    void LevelCompleted(int levelNumber, const Parameters& /*parameters*/) override {
        reports.push_back("completed " + std::to_string(levelNumber));
    }
    void LevelFailed(int levelNumber, const Parameters& /*parameters*/) override {
        reports.push_back("failed " + std::to_string(levelNumber));
    }
    void Flush() override { ++flushes; }
};

// Notes the loading percentages in the order they are sent. It is registered by address, so it
// must be unregistered before it goes out of scope.
struct LoaderStages {
    std::vector<int> percentages;
    void OnSetPercentage(const orvo::SetGameOpenLoadingPercentageEvent& e) { percentages.push_back(e.Percentage()); }
};

class FrameworkSystemTest : public publishing_test::PublishingTest {
protected:
    // Builds a bridge around the fixture's current services.
    FrameworkSystem* MakeBridge(bool development = false) {
        // Holds back the bridge's start until the function returns; by then both services and the
        // mode are set, and the start already uses them.
        engine::World::BuildScope build;
        auto* bridge = engine::SceneObject::Create("FrameworkSystem")->AddComponent<FrameworkSystem>();
        bridge->adService = ads;
        bridge->analyticsService = analytics;
        bridge->developmentMode = development;
        return bridge;
    }
    // Runs until this much application time has passed since the bridge's pacing clock started.
    void RunUntilSinceStart(FrameworkSystem* bridge, double seconds) {
        // Runs just the time still missing: with the clock started at 0 and the present at 29, a
        // target of 30 runs 1 s. The target must not lie in the past.
        runtime().RunFor(bridge->lastTimeInterstitialShown + seconds - FrameworkSystem::Now());
        // The boundary tests depend on hitting the second exactly, so a drift stops the helper
        // here.
        ASSERT_DOUBLE_EQ(FrameworkSystem::Now() - bridge->lastTimeInterstitialShown, seconds);
    }
    // The tag goes in front of each outcome, which tells two overlapping requests apart in the
    // shared list.
    orvo::ShowRewardedVideoEvent RecordingRequest(const std::string& tag) {
        return orvo::ShowRewardedVideoEvent::Create(
            [this, tag] { heard.push_back(tag + " completed"); }, [this, tag] { heard.push_back(tag + " failed"); },
            [this, tag] { heard.push_back(tag + " skipped"); }, [this, tag] { heard.push_back(tag + " editor"); });
    }

    std::shared_ptr<ScriptedAdService> ads = std::make_shared<ScriptedAdService>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::vector<std::string> heard;
};

TEST_F(FrameworkSystemTest, InitialisationRaisesTheLoaderInStagesAndInitialisesTheAdServiceOnce) {
    LoaderStages stages;
    // Registered before the bridge exists, because the stages are sent while it starts.
    orvo::EventManager::RegisterHandler<&LoaderStages::OnSetPercentage>(&stages);
    engine::SceneObject* loaderObject = engine::SceneObject::Create<engine::ui::RectTransform>("Loader");
    {
        // Lets the loader have its slider and label before it starts.
        engine::World::BuildScope build;
        auto* loader = loaderObject->AddComponent<orvo::GameOpenLoading>();
        loader->slider = loaderObject->AddComponent<engine::ui::Slider>();
        loader->percentageText =
            engine::SceneObject::Create<engine::ui::RectTransform>("Label", &loaderObject->transform())
                ->AddComponent<engine::ui::Text>();
    }
    MakeBridge();
    orvo::EventManager::UnregisterHandler<&LoaderStages::OnSetPercentage>(&stages);
    EXPECT_EQ(stages.percentages, (std::vector<int>{25, 40, 60, 80}));
    EXPECT_EQ(ads->calls, (std::vector<std::string>{"Initialize key='' debug=off"}));
    ASSERT_TRUE(ads->resultCallback);

    // A loader listening from the start climbs to 80 % and waits there.
    auto* loader = loaderObject->GetComponent<orvo::GameOpenLoading>();
    // Far longer than the climb needs, so standing at 80 shows that the loader is held by its
    // limit.
    runtime().RunFor(10);
    EXPECT_EQ(loader->currentPercentageLimit, 80);
    EXPECT_EQ(loader->currentPercentage, 80);
}

TEST_F(FrameworkSystemTest, InterstitialsArePacedFromStartUpAndEqualTimePasses) {
    FrameworkSystem* bridge = MakeBridge();
    bridge->highestLevelNumber = 2;
    // One second short of the interval, so the request below must be refused.
    RunUntilSinceStart(bridge, 29);
    orvo::ShowInterstitialAdEvent::Create().Send();
    EXPECT_EQ(ads->CountOf("ShowInterstitial"), 0);
    EXPECT_EQ(ads->CountOf("IsInterstitialReady"), 0) << "the clock is tested first";
    // Exactly the interval: the comparison has to accept equality.
    RunUntilSinceStart(bridge, 30);
    orvo::ShowInterstitialAdEvent::Create().Send();
    EXPECT_EQ(ads->CountOf("ShowInterstitial"), 1);
    EXPECT_DOUBLE_EQ(bridge->lastTimeInterstitialShown, FrameworkSystem::Now());
    // The next interval starts at that show; a refused request is dropped, not queued.
    runtime().RunFor(10);
    // Only 10 s after the last show, so this request is refused.
    orvo::ShowInterstitialAdEvent::Create().Send();
    // Now 35 s after the show. The count staying at 1 shows that the refused request did not come
    // back once the interval had passed.
    runtime().RunFor(25);
    EXPECT_EQ(ads->CountOf("ShowInterstitial"), 1);
    orvo::ShowInterstitialAdEvent::Create().Send();
    EXPECT_EQ(ads->CountOf("ShowInterstitial"), 2);
}

// Tries the conditions other than time, one row for each combination.
TEST_F(FrameworkSystemTest, InterstitialGates) {
    struct Case {
        const char* name;
        int highestLevelNumber;
        bool ready;
        bool development;
        int shown;
    };
    const Case cases[] = {
        {"highest level 1 never", 1, true, false, 0},
        {"the start level shows", 2, true, false, 1},
        {"a later level shows", 7, true, false, 1},
        {"none ready", 3, false, false, 0},
        {"development mode never reaches the service", 3, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewProcess();
        // Must come before MakeBridge, which hands over whatever service the fixture holds at that
        // moment.
        ads = std::make_shared<ScriptedAdService>();
        ads->interstitialReady = c.ready;
        FrameworkSystem* bridge = MakeBridge(c.development);
        bridge->highestLevelNumber = c.highestLevelNumber;
        // Twice the interval, so pacing cannot be the reason for a refusal.
        runtime().RunFor(60);
        orvo::ShowInterstitialAdEvent::Create().Send();
        EXPECT_EQ(ads->CountOf("ShowInterstitial"), c.shown);
        if (c.development) {
            // Stronger than counting shows: not even the initialisation reached the service.
            EXPECT_TRUE(ads->calls.empty());
        }
    }
}

// Asks for an interstitial 29 s and again 30 s after each kind of result.
TEST_F(FrameworkSystemTest, AFinishedRewardedVideoPostponesInterstitialsAndSkippedOrFailedDoNot) {
    const struct {
        RewardedResult result;
        const char* heard;
        int shownAfter;
    } cases[] = {
        {RewardedResult::Finished, "video completed", 0},
        {RewardedResult::Skipped, "video skipped", 1},
        {RewardedResult::Failed, "video failed", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heard);
        NewProcess();
        ads = std::make_shared<ScriptedAdService>();
        heard.clear();
        FrameworkSystem* bridge = MakeBridge();
        bridge->highestLevelNumber = 5;
        runtime().RunFor(100);
        RecordingRequest("video").Send();
        EXPECT_EQ(ads->CountOf("ShowRewardedVideo"), 1);
        // Separates the start of the video from its result. Counted from the start, 15 + 29 = 44 s
        // would be enough for an interstitial, so the 0 expected after a finished video proves
        // that the interval restarts at the result.
        runtime().RunFor(15);
        ads->resultCallback(c.result);
        EXPECT_EQ(heard, (std::vector<std::string>{c.heard}));
        runtime().RunFor(29);
        orvo::ShowInterstitialAdEvent::Create().Send();
        EXPECT_EQ(ads->CountOf("ShowInterstitial"), c.shownAfter);
        runtime().RunFor(1);
        orvo::ShowInterstitialAdEvent::Create().Send();
        // Both paths end at 1. After a finished video this request is the first to pass, at 30 s;
        // after the others the first already passed, and this one comes only 1 s later and is
        // refused.
        EXPECT_EQ(ads->CountOf("ShowInterstitial"), 1);
    }
}

// Two requests are sent before a result arrives, and only the later one's callbacks may be heard.
TEST_F(FrameworkSystemTest, ASecondRewardedRequestReplacesTheCallbacks) {
    MakeBridge();
    RecordingRequest("first").Send();
    RecordingRequest("second").Send();
    ads->resultCallback(RewardedResult::Finished);
    // A second result still reaches the same callbacks, so they are kept after the first one.
    ads->resultCallback(RewardedResult::Skipped);
    // A value outside the known results runs no callback.
    ads->resultCallback(static_cast<RewardedResult>(7));
    EXPECT_EQ(heard, (std::vector<std::string>{"second completed", "second skipped"}));
    EXPECT_FALSE(ToastText());
}

TEST_F(FrameworkSystemTest, AnUnavailableRewardedVideoShowsTheToastAndCallsFailed) {
    // Set before the bridge is made, so the service refuses from the start.
    ads->rewardedAvailable = false;
    FrameworkSystem* bridge = MakeBridge();
    RecordingRequest("video").Send();
    EXPECT_EQ(heard, (std::vector<std::string>{"video failed"}));
    EXPECT_EQ(ads->CountOf("ShowRewardedVideo"), 0);
    EXPECT_EQ(ToastText(), "Ad is not ready!");
    EXPECT_FALSE(bridge->rewardedFailedCompletedCallback) << "nothing was stored for a video never shown";
    // Missing callbacks are skipped.
    orvo::ShowRewardedVideoEvent::Create({}, {}, {}).Send();
}

TEST_F(FrameworkSystemTest, TheDevelopmentModeRunsOnlyTheEditorCallback) {
    MakeBridge(true);
    RecordingRequest("video").Send();
    // Without an editor callback the development mode does nothing, and the list below stays at
    // one entry.
    orvo::ShowRewardedVideoEvent::Create({}, {}, {}).Send();
    EXPECT_EQ(heard, (std::vector<std::string>{"video editor"}));
    EXPECT_TRUE(ads->calls.empty());
}

TEST_F(FrameworkSystemTest, TheReadinessQueryAnswersAndShowsTheToastOnNo) {
    const struct {
        const char* name;
        // In the development rows the service's answer is the opposite of the editor's, so a
        // bridge that asked the wrong one would fail.
        bool development, editorReady, available, expected;
    } cases[] = {
        {"service ready", false, true, true, true},
        {"service not ready", false, true, false, false},
        {"development ready", true, true, false, true},
        {"development not ready", true, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewProcess();
        {
            // The toast needs a window system that knows its template, so one is made again for
            // each new process.
            auto* windows = engine::SceneObject::Create("WindowSystem")->AddComponent<orvo::WindowSystem>();
            windows->windowPrefabs = {publishing_test::ToastTemplate()};
        }
        ads = std::make_shared<ScriptedAdService>();
        ads->rewardedAvailable = c.available;
        FrameworkSystem* bridge = MakeBridge(c.development);
        bridge->editorAdIsReady = c.editorReady;
        std::vector<bool> answers;
        orvo::IsRewardedAdReadyEvent::Create([&answers](bool ready) { answers.push_back(ready); }).Send();
        // A query without a callback must be harmless; the answers still hold a single entry.
        orvo::IsRewardedAdReadyEvent::Create({}).Send();
        EXPECT_EQ(answers, (std::vector<bool>{c.expected}));
        // The toast belongs to a refusal, so a yes must leave none behind.
        EXPECT_EQ(ToastText(), c.expected ? std::nullopt : std::optional<std::string>("Ad is not ready!"));
        if (c.development) {
            EXPECT_EQ(ads->CountOf("IsRewardedVideoAvailable"), 0);
        }
    }
}

TEST_F(FrameworkSystemTest, ReportsCarryTheHighestLevelNumberRecordedAtTheLoad) {
    MakeBridge();
    // Made after the bridge, the level system hears the win first and has advanced by the time
    // the bridge reports it.
    auto* levels = orvo::Orvo::GetSystem<orvo::LevelSystem>();
    // The first load is recorded with number 3. The win then moves the level system on to 4, yet
    // the report must still say "completed 3", which works because the bridge uses the number it
    // stored at the load.
    levels->SetLevelIndex(3);
    orvo::LevelLoadedEvent::Create(nullptr).Send();
    orvo::GamePlayingEvent::Create(nullptr).Send();
    orvo::GameWonEvent::Create(nullptr).Send();
    EXPECT_EQ(levels->HighestLevelNumber(), 4);
    // The second load stores 4, and the failure report then carries it.
    orvo::LevelLoadedEvent::Create(nullptr).Send();
    orvo::GamePlayingEvent::Create(nullptr).Send();
    orvo::GameFailedEvent::Create(nullptr).Send();
    EXPECT_EQ(analytics->reports, (std::vector<std::string>{"started 3", "completed 3", "started 4", "failed 4"}));
    auto* bridge = orvo::Orvo::GetSystem<FrameworkSystem>();
    EXPECT_EQ(bridge->currentLevelIndex, levels->CurrentLevelNumber());
    EXPECT_EQ(bridge->highestLevelNumber, 4);
}

TEST_F(FrameworkSystemTest, GoingToTheBackgroundFlushesAnalytics) {
    FrameworkSystem* bridge = MakeBridge();
    // Coming back to the front is not a reason to flush.
    bridge->OnApplicationPause(false);
    EXPECT_EQ(analytics->flushes, 0);
    bridge->OnApplicationPause(true);
    EXPECT_EQ(analytics->flushes, 1);
}

// The test still holds the ad service after the bridge is gone, so a callback left in it would
// call into a destroyed object.
TEST_F(FrameworkSystemTest, DestroyedItUnregistersAndForgetsTheResultCallback) {
    FrameworkSystem* bridge = MakeBridge();
    engine::DestroyImmediate(&bridge->sceneObject());
    EXPECT_EQ(orvo::EventManager::HandlerCount<orvo::ShowInterstitialAdEvent>(), 0);
    EXPECT_FALSE(ads->resultCallback);
}

}  // namespace
