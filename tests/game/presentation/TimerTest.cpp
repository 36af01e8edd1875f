// The level countdown on a real puzzle scene: it waits for the first touch, counts down, fails
// the level half a second after the time is used up, and stops and hides on a win or a failure.
#include "game/presentation/Timer.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/gamestates/GameStateSystem.h"
#include "framework/ui/GameFailedWindow.h"
#include "framework/windows/WindowSystem.h"
#include "game/house/PuzzleSceneFixture.h"
#include "game/presentation/WaitForSecondsFactory.h"
#include "game/screens/ScreenTemplates.h"

namespace {

// Checks the countdown's label format and its cached waits on their own, then the timer inside a
// running puzzle level. The level tests share one path: start a level with a time limit, touch
// open ground to set the count going, run simulated time, then read the label, the remaining
// seconds and the failure count of the game state system. That system is also where a win is
// triggered, and the window system supplies the failure screen whose picture must be hidden after
// a time-out.
TEST(Timer, LabelTextsForRemainingTimes) {
    const struct {
        float seconds;
        const char* text;
    } cases[] = {
        {90, "01:30"},  {9.7f, "00:09"}, {725, "12:05"},   {0, "00:00"},   {59.99f, "00:59"},
        {600, "10:00"}, {60, "01:00"},   {-0.3f, "00:00"}, {-61, "00:00"},
    };
    // Fractions are dropped, not rounded, so 59.99 gives 00:59 and never 01:00. Minutes are whole
    // sixties: 725 is 12 * 60 + 5. Anything below zero reads 00:00, including -61, which has a
    // whole minute to lose.
    for (const auto& c : cases) EXPECT_EQ(house::Timer::FormatTime(c.seconds), c.text) << c.seconds;
}

TEST(WaitForSecondsFactory, OneWaitPerDuration) {
    const engine::Seconds& first = house::WaitForSecondsFactory::GetWaitForSeconds(500);
    // Comparing addresses shows that the same object is handed out again for an equal duration.
    // The argument is in milliseconds, the stored value in seconds.
    EXPECT_EQ(&house::WaitForSecondsFactory::GetWaitForSeconds(500), &first);
    EXPECT_FLOAT_EQ(first.seconds, 0.5f);
    const engine::Seconds& other = house::WaitForSecondsFactory::GetWaitForSeconds(250);
    EXPECT_NE(&other, &first);
    EXPECT_FLOAT_EQ(other.seconds, 0.25f);
    EXPECT_FLOAT_EQ(house::WaitForSecondsFactory::GetWaitForSeconds(-20).seconds, 0);
}

class TimerTest : public puzzle_test::PuzzleSceneTest {
protected:
    static constexpr float Delta = 0.05f;

    // The level with that time limit, and the timer label in a canvas of its own.
    void StartTimedLevel(int seconds) {
        runtime().SetFixedDelta(Delta);
        StartLevel();
        level->seconds = seconds;
        engine::SceneObject* object = engine::SceneObject::Create<engine::ui::RectTransform>("Timer");
        label = object->AddComponent<engine::ui::Text>();
        // Holds back the component's hooks until the scope closes at the end of this function, so
        // the timer already has its label when they run. The level's limit is set earlier for the
        // same reason.
        engine::World::BuildScope build;
        timer = object->AddComponent<house::Timer>();
        timer->_timerText = label;
    }
    // A press and a release in the open ground beside the board, which touches no room.
    void Touch() {
        fingers->Press(0, Screen({-3, 0, 3}));
        fingers->Wait();
        fingers->Release(0);
        Play();
    }
    int Failures() const { return orvo::Orvo::GetSystem<orvo::GameStateSystem>()->GamesFailed(); }
    bool TimerShown() const { return timer->sceneObject().activeInHierarchy(); }

    engine::ui::Text* label = nullptr;
    house::Timer* timer = nullptr;
};

TEST_F(TimerTest, BeforeTheFirstTouchTheLabelShowsTheFullTimeAndStands) {
    StartTimedLevel(90);
    runtime().RunFrames(1);
    EXPECT_EQ(label->text(), "01:30");
    runtime().RunFor(5);
    EXPECT_EQ(label->text(), "01:30");
    EXPECT_FLOAT_EQ(timer->CurrentSeconds(), 90);
}

TEST_F(TimerTest, ASecondPointerDownNeitherRestartsNorResets) {
    StartTimedLevel(20);
    Touch();
    runtime().RunFor(3);
    const float before = timer->CurrentSeconds();
    EXPECT_LT(before, 17.1f);
    Touch();
    EXPECT_LT(timer->CurrentSeconds(), before);
    runtime().RunFor(2);
    // The second touch itself takes about three frames, 0.15 s, on top of the 2 s run. From at
    // most 17.1 that leaves under 15, hence 00:14 below; a reset to 20 would leave nearly 18.
    EXPECT_NEAR(timer->CurrentSeconds(), before - 2 - 3 * Delta, 4 * Delta);
    EXPECT_EQ(label->text(), "00:14");
}

TEST_F(TimerTest, ZeroSecondsFailsHalfASecondAfterTheFirstTouch) {
    StartTimedLevel(0);
    runtime().RunFor(2);
    EXPECT_EQ(Failures(), 0) << "no count before the first touch";
    Touch();
    // The two runs sample either side of the half-second delay: 0.3 s is too early, 0.7 s in total
    // is past it.
    runtime().RunFor(0.3f);
    EXPECT_EQ(Failures(), 0);
    EXPECT_EQ(label->text(), "00:00");
    runtime().RunFor(0.4f);
    EXPECT_EQ(Failures(), 1);
    EXPECT_TRUE(orvo::Orvo::GetSystem<orvo::GameStateSystem>()->IsGameFailed());
    EXPECT_FALSE(TimerShown());
    runtime().RunFor(3);
    EXPECT_EQ(Failures(), 1) << "the level fails once";
}

TEST_F(TimerTest, AWinAtThreeSecondsLeftStopsAndHidesTheTimer) {
    StartTimedLevel(6);
    Touch();
    // The label drops fractions, so 00:03 covers 3 up to just under 4 seconds; the lower bound of
    // 2.9 below leaves room for that.
    runtime().RunUntil([this] { return label->text() == "00:03"; }, 10);
    orvo::Orvo::GetSystem<orvo::GameStateSystem>()->WinGame();
    runtime().RunFrames(1);
    EXPECT_FALSE(TimerShown());
    const float stoppedAt = timer->CurrentSeconds();
    EXPECT_GT(stoppedAt, 2.9f);
    // Six seconds is the whole limit, so a count still running would use up its time and fail the
    // level here.
    runtime().RunFor(6);
    EXPECT_FLOAT_EQ(timer->CurrentSeconds(), stoppedAt);
    EXPECT_EQ(label->text(), "00:03");
    EXPECT_EQ(Failures(), 0);
}

TEST_F(TimerTest, ATimeOutShowsTheFailedWindowWithoutItsPicture) {
    auto* windows = orvo::Orvo::GetSystem<orvo::WindowSystem>();
    windows->windowPrefabs.push_back(house::ScreenTemplates::GameFailed());
    StartTimedLevel(1);
    // The window must not exist yet, so that the hidden picture is checked on one first made
    // during the time-out.
    ASSERT_EQ(windows->Get<orvo::GameFailedWindow>(), nullptr) << "never made before the time-out";
    Touch();
    runtime().RunFor(3);
    EXPECT_EQ(Failures(), 1);
    auto* failed = windows->Get<orvo::GameFailedWindow>();
    ASSERT_NE(failed, nullptr);
    ASSERT_NE(failed->outOfSpaceImage.Get(), nullptr);
    EXPECT_FALSE(failed->outOfSpaceImage->sceneObject().activeSelf());
    EXPECT_TRUE(failed->IsVisible() || failed->IsAppearing());
}

TEST_F(TimerTest, WithNoFailedWindowAtAllTheLevelStillFails) {
    // Capturing starts before the level does, so errors logged at any point of the run are
    // counted.
    engine::LogCapture log;
    StartTimedLevel(1);
    Touch();
    runtime().RunFor(3);
    EXPECT_EQ(Failures(), 1);
    EXPECT_TRUE(orvo::Orvo::GetSystem<orvo::GameStateSystem>()->IsGameFailed());
    EXPECT_GE(log.Count(engine::LogType::Error), 1) << "the missing window template is reported";
}

}  // namespace
