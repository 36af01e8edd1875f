// The remotely configurable values (their defaults, remote-config.json, the tolerant JSON reader)
// and the rate-us request: at which highest level it goes out and how review errors are logged.
#include "framework/publishing/RemoteConfigurationSystem.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/Orvo.h"
#include "framework/levels/LevelSystem.h"
#include "framework/publishing/IReviewService.h"
#include "framework/publishing/RateUsHandler.h"
#include "framework/publishing/RequestRateUsEvent.h"
#include "support/WorldTest.h"

namespace {

using orvo::RemoteConfigurationSystem;
using orvo::ReviewErrorCode;

// A record with one field of each kind the tests read: int, bool, double, string and list of
// strings. Its initial values differ from those of kDefault in every field, so a result shows
// which of the two it came from.
struct Gift {
    int coins = 10;
    bool daily = false;
    double weight = 1;
    std::string title = "Gift";
    std::vector<std::string> items;
    orvo::JsonFieldList JsonFields() {
        return {orvo::JsonField("coins", coins), orvo::JsonField("daily", daily), orvo::JsonField("weight", weight),
                orvo::JsonField("title", title), orvo::JsonField("items", items)};
    }
};

// For example, coins is -1 here and 10 in a new Gift.
const Gift kDefault{.coins = -1, .daily = true, .weight = -1, .title = "default", .items = {"x"}};

TEST(TryGetJson, EmptyBrokenOrMistypedJsonGivesTheDefault) {
    // In turn: no text, a cut-off object, plain words, a root that is an array or a number, a
    // string and a fraction for an int, a number for a bool, a list with one wrong element, and a
    // number beyond a 32-bit int.
    for (const char* json : {"", "{", "not json", "[1, 2]", "42", R"({"coins": "12"})", R"({"coins": 2.5})",
                             R"({"daily": 1})", R"({"items": ["a", 3]})", R"({"coins": 99999999999})"}) {
        SCOPED_TRACE(json);
        const Gift gift = RemoteConfigurationSystem::TryGetJson<Gift>(json, kDefault);
        // One bad field rejects the whole record. With {"daily": 1} coins is not even mentioned,
        // yet it is -1 and not the 10 of a new Gift.
        EXPECT_EQ(gift.coins, -1);
        EXPECT_EQ(gift.title, "default");
    }
}

TEST(TryGetJson, FillsANewRecordByFieldName) {
    // The whole number 3 is accepted for the double weight, and the unknown nested object is
    // skipped without rejecting the record.
    const Gift gift = RemoteConfigurationSystem::TryGetJson<Gift>(
        R"({"coins": 25, "weight": 3, "items": ["hat", "lamp"], "unknown": {"a": 1}})", kDefault);
    EXPECT_EQ(gift.coins, 25);
    EXPECT_DOUBLE_EQ(gift.weight, 3);
    EXPECT_EQ(gift.items, (std::vector<std::string>{"hat", "lamp"}));
    // Fields the JSON leaves out keep a new record's values, not the default's.
    EXPECT_FALSE(gift.daily);
    EXPECT_EQ(gift.title, "Gift");
}

class RemoteConfigurationTest : public testing_support::WorldTest {
protected:
    // Call this before the first GetSystem of the process, because the tests expect the file to be
    // read when the system starts. The temporary stream closes at the end of the statement, so the
    // text is on disk by then.
    void WriteConfig(const std::string& text) {
        std::ofstream(dataFolder() / RemoteConfigurationSystem::FILE_NAME) << text;
    }
};

TEST_F(RemoteConfigurationTest, WithoutAFileTheDefaultsApplySilently) {
    engine::LogCapture log;
    EXPECT_EQ(orvo::Orvo::GetSystem<RemoteConfigurationSystem>()->RateUsLevel(), 2);
    EXPECT_EQ(log.Count(engine::LogType::Warning) + log.Count(engine::LogType::Error), 0);
}

TEST_F(RemoteConfigurationTest, TheFileInTheDataFolderSetsValuesAtStart) {
    WriteConfig(R"({"RateUsLevel": 4, "SomethingNewer": true})");
    EXPECT_EQ(orvo::Orvo::GetSystem<RemoteConfigurationSystem>()->RateUsLevel(), 4);
}

TEST_F(RemoteConfigurationTest, ABrokenFileKeepsEveryDefaultAndIsNamedInOneWarning) {
    // A cut-off object, a string for the int, an array as root and an empty file. An empty file
    // warns, while an absent one is silent.
    for (const char* text : {"{\"RateUsLevel\": 4", R"({"RateUsLevel": "4"})", "[]", ""}) {
        SCOPED_TRACE(text);
        // Without a new process, the later cases would get the system that had already started
        // with the first text.
        NewProcess();
        WriteConfig(text);
        engine::LogCapture log;
        EXPECT_EQ(orvo::Orvo::GetSystem<RemoteConfigurationSystem>()->RateUsLevel(), 2);
        ASSERT_EQ(log.Count(engine::LogType::Warning), 1);
        for (const engine::LogEntry& entry : log.Entries()) {
            if (entry.type == engine::LogType::Warning) {
                EXPECT_NE(entry.message.find("remote-config.json"), std::string::npos) << entry.message;
            }
        }
    }
}

// A review service that answers each step as the test sets it, within the frame it is asked.
class ScriptedReviewService : public orvo::IReviewService {
public:
    ReviewErrorCode requestError = ReviewErrorCode::NoError;
    ReviewErrorCode launchError = ReviewErrorCode::NoError;
    int requests = 0;
    std::vector<std::string> launched;

    std::shared_ptr<orvo::ReviewOperation> RequestReviewFlow() override {
        ++requests;
        auto operation = std::make_shared<orvo::ReviewOperation>();
        // The operation is complete before it is returned, so the handler never waits on the
        // service. The running number lets a test see which request a launch belongs to.
        operation->Complete(requestError, "info-" + std::to_string(requests));
        return operation;
    }
    std::shared_ptr<orvo::ReviewOperation> LaunchReviewFlow(const std::string& reviewInfo) override {
        launched.push_back(reviewInfo);
        auto operation = std::make_shared<orvo::ReviewOperation>();
        operation->Complete(launchError);
        return operation;
    }
};

class RateUsTest : public testing_support::WorldTest {
protected:
    // Member initialisers run before this body, so review already exists here although it is
    // declared further down. Handler and test share the one service, which is how the tests change
    // its answers and read its counts.
    RateUsTest() {
        handler = engine::SceneObject::Create("RateUs")->AddComponent<orvo::RateUsHandler>();
        handler->reviewService = review;
    }
    std::shared_ptr<ScriptedReviewService> review = std::make_shared<ScriptedReviewService>();
    orvo::RateUsHandler* handler = nullptr;
};

TEST_F(RateUsTest, TheRequestGoesOutOnlyWhileTheHighestLevelIsOneAboveRateUsLevel) {
    const struct {
        int highest;
        // RateUsLevel has its default of 2 here, so 3 is the one level that sends a request.
        int reviews;
    } cases[] = {{1, 0}, {2, 0}, {3, 1}, {4, 0}};
    auto* levels = orvo::Orvo::GetSystem<orvo::LevelSystem>();
    // The service's count is never reset, so the expectation is a running total: 0, 0, 1, 1.
    int expected = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.highest);
        levels->SetLevelIndex(c.highest);
        orvo::RequestRateUsEvent::Create().Send();
        runtime().RunFrames(2);
        expected += c.reviews;
        EXPECT_EQ(review->requests, expected);
    }
    // At 3 every request runs the routine again; the service keeps its own quota.
    levels->SetLevelIndex(3);
    orvo::RequestRateUsEvent::Create().Send();
    orvo::RequestRateUsEvent::Create().Send();
    runtime().RunFrames(2);
    EXPECT_EQ(review->requests, expected + 2);
    EXPECT_EQ(review->launched.size(), 3u);
    EXPECT_EQ(review->launched.front(), "info-1") << "the launch takes the request's information";
}

TEST_F(RateUsTest, FollowsTheRemoteRateUsLevel) {
    // Moves the matching level from 3 to 6. Both requests are sent before a frame runs, so a count
    // of 1 also shows that the level is judged when the event is sent; judged later, both would
    // see 6.
    orvo::Orvo::GetSystem<RemoteConfigurationSystem>()->SetRateUsLevel(5);
    auto* levels = orvo::Orvo::GetSystem<orvo::LevelSystem>();
    levels->SetLevelIndex(3);
    orvo::RequestRateUsEvent::Create().Send();
    levels->SetLevelIndex(6);
    orvo::RequestRateUsEvent::Create().Send();
    runtime().RunFrames(2);
    EXPECT_EQ(review->requests, 1);
}

TEST_F(RateUsTest, TryToShowIgnoresTheLevelAndErrorsAreLoggedByName) {
    const struct {
        ReviewErrorCode request, launch;
        const char* error;
        // A failed request leaves nothing to launch, hence 0. A failed launch still counts as 1,
        // because the service records the call before it answers with the error.
        size_t launches;
    } cases[] = {
        {ReviewErrorCode::NoError, ReviewErrorCode::NoError, nullptr, 1},
        {ReviewErrorCode::PlayStoreNotFound, ReviewErrorCode::NoError,
         "Error while getting review flow: PlayStoreNotFound", 0},
        {ReviewErrorCode::NoError, ReviewErrorCode::InternalError, "Error while getting launch flow: InternalError", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error ? c.error : "no error");
        review->requestError = c.request;
        review->launchError = c.launch;
        // All cases share one service, so the launches of the case before must be dropped for the
        // size to be compared.
        review->launched.clear();
        engine::LogCapture log;
        handler->TryToShow();
        runtime().RunFrames(3);
        EXPECT_EQ(review->launched.size(), c.launches);
        if (c.error) {
            EXPECT_TRUE(log.Contains(engine::LogType::Error, c.error));
        } else {
            EXPECT_EQ(log.Count(engine::LogType::Error), 0);
        }
    }
}

TEST_F(RateUsTest, DisabledItHearsNoRequest) {
    // At this level an active handler would send the request, so only the inactive object can
    // explain the count of 0.
    orvo::Orvo::GetSystem<orvo::LevelSystem>()->SetLevelIndex(3);
    handler->sceneObject().SetActive(false);
    orvo::RequestRateUsEvent::Create().Send();
    runtime().RunFrames(2);
    EXPECT_EQ(review->requests, 0);
}

}  // namespace
