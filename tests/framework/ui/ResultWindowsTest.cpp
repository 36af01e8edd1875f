// The won and failed windows: their pre-appear events, the show sequence and its timings, the reset
// of every showing, the result buttons (pressed with real pointer clicks) that load a level once
// per showing and only once the sequence has played, and templates with parts left unset.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "framework/core/EventManager.h"
#include "framework/core/Orvo.h"
#include "framework/levels/LevelSystem.h"
#include "framework/support/RecordingLevels.h"
#include "framework/support/StateWindowTemplates.h"
#include "framework/ui/GameFailedWindow.h"
#include "framework/ui/GameFailedWindowPreAppearEvent.h"
#include "framework/ui/GamePlayWindow.h"
#include "framework/ui/GameResultWindow.h"
#include "framework/ui/GameWonWindow.h"
#include "framework/ui/GameWonWindowPreAppearEvent.h"
#include "framework/ui/MainMenuWindow.h"
#include "framework/windows/WindowSystem.h"
#include "support/WorldTest.h"

namespace {

using orvo::Orvo;
using orvo::WindowSystem;

// Where the templates put the result buttons on the 1080 × 1920 test screen.
constexpr glm::vec2 BUTTON{540, 460};
constexpr glm::vec2 OFF_BUTTON{100, 1800};
// The show sequence has played (1.201 s from the frame after Appear), with a frame to spare.
constexpr double kSequenceDone = orvo::GameResultWindow::SEQUENCE_SECONDS + 2.0 / 60;

// A press and a release at one spot, sent through the UI event system, so what lies on top and
// whether it is interactable decide who gets it. Calling a window's button method directly skips
// all that.
void Click(glm::vec2 at) {
    engine::ui::EventSystem::PointerDown(0, at);
    engine::ui::EventSystem::PointerUp(0, at);
}

// Counts both windows' events at once, so a test can also see that one window doesn't send the
// other's. It registers by address and must unregister both handlers before it goes.
struct PreAppearCounter {
    int won = 0;
    int failed = 0;
    PreAppearCounter() {
        orvo::EventManager::RegisterHandler<&PreAppearCounter::OnWon>(this);
        orvo::EventManager::RegisterHandler<&PreAppearCounter::OnFailed>(this);
    }
    ~PreAppearCounter() {
        orvo::EventManager::UnregisterHandler<&PreAppearCounter::OnWon>(this);
        orvo::EventManager::UnregisterHandler<&PreAppearCounter::OnFailed>(this);
    }
    void OnWon(const orvo::GameWonWindowPreAppearEvent&) { ++won; }
    void OnFailed(const orvo::GameFailedWindowPreAppearEvent&) { ++failed; }
};

class ResultWindowsTest : public testing_support::WorldTest {
protected:
    // Order matters: the base fixture is set up before the systems are used, and the templates
    // must be in the window system before a test calls ForceGet.
    void SetUp() override {
        WorldTest::SetUp();
        windows = Orvo::GetSystem<WindowSystem>();
        state_windows::AddTo(*windows);
        controller = recording_levels::MakeRecordingLevelSystem();
    }
    // A running total over the whole test, not per showing: a second showing that loads once
    // brings it to 2.
    int loads() const { return controller->loads; }

    WindowSystem* windows = nullptr;
    recording_levels::RecordingController* controller = nullptr;
};

TEST_F(ResultWindowsTest, NextLoadsOncePerShowingAndOnlyAfterTheShow) {
    PreAppearCounter preAppear;
    auto* won = windows->ForceGet<orvo::GameWonWindow>();
    ASSERT_NE(won, nullptr);
    won->Appear();
    // No frame has run since Appear, so the event was sent inside that call.
    EXPECT_EQ(preAppear.won, 1);
    EXPECT_FALSE(won->_NextButtonImage->interactable());
    Click(BUTTON);  // during the show: the button is not yet pressable
    EXPECT_EQ(loads(), 0);

    runtime().RunFor(kSequenceDone);
    ASSERT_TRUE(won->IsVisible());
    EXPECT_TRUE(won->_NextButtonImage->interactable());
    Click(OFF_BUTTON);
    EXPECT_EQ(loads(), 0);
    Click(BUTTON);
    EXPECT_EQ(loads(), 1);
    EXPECT_FALSE(won->_NextButtonImage->interactable());
    // The used window still blocks raycasts, so further touches don't fall through to what lies
    // behind it.
    EXPECT_TRUE(won->CanvasGroup()->blocksRaycasts());
    Click(BUTTON);
    // A direct call goes round the image's interactable flag, so the window itself must remember
    // that this showing has been used.
    won->_NextButton();  // however the second press arrives
    EXPECT_EQ(loads(), 1);

    // Shown again (the next level won): pressable again once the show has run.
    won->Disappear(std::nullopt, std::nullopt, true);
    runtime().RunFrames(2);
    won->Appear();
    EXPECT_EQ(preAppear.won, 2);
    runtime().RunFor(kSequenceDone);
    Click(BUTTON);
    EXPECT_EQ(loads(), 2);
}

TEST_F(ResultWindowsTest, RetrySwitchesTheBlockerOnUntilTheNextShow) {
    PreAppearCounter preAppear;
    auto* failed = windows->ForceGet<orvo::GameFailedWindow>();
    ASSERT_NE(failed, nullptr);
    failed->Appear();
    EXPECT_EQ(preAppear.failed, 1);
    EXPECT_EQ(preAppear.won, 0);
    EXPECT_FALSE(failed->_RetryButtonImage->interactable());
    runtime().RunFor(kSequenceDone);
    Click(BUTTON);
    EXPECT_EQ(loads(), 1);
    EXPECT_FALSE(failed->_RetryButtonImage->interactable());
    EXPECT_TRUE(failed->blocker->activeSelf());
    // The blocker covers the window: the button is out of reach even when made pressable.
    failed->_RetryButtonImage->SetInteractable(true);
    Click(BUTTON);
    EXPECT_EQ(loads(), 1);

    failed->Disappear(std::nullopt, std::nullopt, true);
    runtime().RunFrames(2);
    failed->Appear();
    runtime().RunFor(kSequenceDone);
    // The new showing clears the blocker that Retry had left on; otherwise the second click would
    // miss the button.
    EXPECT_FALSE(failed->blocker->activeSelf());
    Click(BUTTON);
    EXPECT_EQ(loads(), 2);
}

float Alpha(const engine::ui::Image& image) { return image.color().a; }

TEST_F(ResultWindowsTest, NextDoesNothingUntilTheSequenceHasPlayed) {
    auto* won = windows->ForceGet<orvo::GameWonWindow>();
    ASSERT_NE(won, nullptr);
    // Taken before Appear, so the loop below ends no later than the sequence, which starts a frame
    // after that call.
    const double start = engine::Time::time();
    won->Appear();
    // Visible after a frame or two, while the sequence still plays: the button takes no press.
    runtime().RunFrames(3);
    EXPECT_TRUE(won->IsVisible());
    while (engine::Time::time() - start < orvo::GameResultWindow::SEQUENCE_SECONDS) {
        // One click in each frame of the show, some seventy at 60 frames a second, so a button
        // freed early fails the test and the message gives the time.
        Click(BUTTON);
        ASSERT_EQ(loads(), 0) << "pressable " << engine::Time::time() - start << " s after the show began";
        runtime().RunFrames(1);
    }
    runtime().RunFor(5.0 / 60);
    EXPECT_TRUE(won->_NextButtonImage->interactable());
    EXPECT_NEAR(won->_youWonImage->localScale().x, 1, 1e-4f);
    EXPECT_NEAR(won->NextButtonTransform()->localScale().x, 1, 1e-4f);
    EXPECT_NEAR(Alpha(*won->_bgImage), orvo::GameResultWindow::BACKGROUND_ALPHA, 1e-4f);
    EXPECT_NEAR(won->_safeAreaCanvasGroup->alpha(), 1, 1e-4f);
    Click(BUTTON);
    EXPECT_EQ(loads(), 1);
}

TEST_F(ResultWindowsTest, ConfettiComesWhenTheBackgroundIsIn) {
    auto* won = windows->ForceGet<orvo::GameWonWindow>();
    won->Appear();
    engine::SceneObject& confetti = won->_confettiParent->sceneObject();
    auto* effect = confetti.GetComponent<engine::ParticleEffect>();
    EXPECT_FALSE(confetti.activeSelf());
    // Stops two frames short of the end of the fade; the four frames run below then end two frames
    // past it. The confetti must be switched on in between.
    runtime().RunFor(orvo::GameResultWindow::BACKGROUND_FADE_SECONDS - 2.0 / 60);
    EXPECT_FALSE(confetti.activeSelf());
    EXPECT_LT(Alpha(*won->_bgImage), orvo::GameResultWindow::BACKGROUND_ALPHA);
    runtime().RunFor(4.0 / 60);
    EXPECT_TRUE(confetti.activeSelf());
    EXPECT_TRUE(effect->IsPlaying());
}

TEST_F(ResultWindowsTest, EveryShowingStartsFromNothing) {
    auto* won = windows->ForceGet<orvo::GameWonWindow>();
    won->Appear();
    runtime().RunFor(kSequenceDone);
    ASSERT_TRUE(won->_confettiParent->sceneObject().activeSelf());
    // Hidden as the game states hide it, then shown again for the next level's win.
    won->Disappear(std::nullopt, std::nullopt, true);
    runtime().RunFrames(2);
    ASSERT_FALSE(won->sceneObject().activeSelf());
    won->Appear();
    // Checked with no frame run since Appear, so the reset has to happen in that call and not in a
    // later step of the sequence. Otherwise the window would first show the end state of the last
    // win.
    EXPECT_EQ(Alpha(*won->_bgImage), 0);
    EXPECT_EQ(won->_safeAreaCanvasGroup->alpha(), 0);
    EXPECT_FALSE(won->_confettiParent->sceneObject().activeSelf());
    EXPECT_EQ(won->_youWonImage->localScale(), glm::vec3(0));
    EXPECT_EQ(won->NextButtonTransform()->localScale(), glm::vec3(0));
    EXPECT_FALSE(won->_NextButtonImage->interactable());
}

TEST_F(ResultWindowsTest, HiddenAndShownMidSequenceTheOldSequenceDoesNotFreeTheButton) {
    auto* won = windows->ForceGet<orvo::GameWonWindow>();
    won->Appear();
    // 0.9 s is short of the 1.201 s the sequence takes, so it is cut off before it frees the
    // button. The 0.5 s run below brings the first showing's clock past 1.4 s, while the second
    // showing is not yet half done.
    runtime().RunFor(0.9);
    won->Disappear(std::nullopt, std::nullopt, true);
    runtime().RunFrames(2);
    won->Appear();
    // The first showing's sequence would have ended here.
    runtime().RunFor(0.5);
    EXPECT_FALSE(won->_NextButtonImage->interactable());
    runtime().RunFor(kSequenceDone - 0.5);
    EXPECT_TRUE(won->_NextButtonImage->interactable());
}

TEST_F(ResultWindowsTest, APictureSwitchedOffStillTakesItsStep) {
    auto* failed = windows->ForceGet<orvo::GameFailedWindow>();
    ASSERT_NE(failed, nullptr);
    // A time-out: the picture is off when the failed state shows the window.
    failed->outOfSpaceImage->sceneObject().SetActive(false);
    failed->Appear();
    // The picture's growth is the third step and the retry button's is the fourth. Passing over
    // the picture would bring the button forward by one GROW_SECONDS.
    const float pictureEnds = orvo::GameResultWindow::BACKGROUND_FADE_SECONDS +
                              orvo::GameResultWindow::CONTENT_FADE_SECONDS + orvo::GameResultWindow::GROW_SECONDS;
    runtime().RunFor(pictureEnds - 2.0 / 60);
    EXPECT_LT(failed->RetryButtonTransform()->localScale().x, 0.02f) << "the retry button grows only after 0.5 s";
    // Runs to six frames before the button's growth ends (two short already, then four less); the
    // next eight frames end two past it.
    runtime().RunFor(orvo::GameResultWindow::GROW_SECONDS - 4.0 / 60);
    EXPECT_FALSE(failed->_RetryButtonImage->interactable());
    runtime().RunFor(8.0 / 60);
    EXPECT_TRUE(failed->_RetryButtonImage->interactable());
    // The switched-off picture is still scaled to 1, so its step was played and not passed over.
    EXPECT_EQ(failed->outOfSpaceImage->localScale(), glm::vec3(1));
}

// One case of the test below. The field is the member named in the error message, and the part is
// what the template builder leaves out. The two can differ: _youWonImage and outOfSpaceImage are
// both the builder's picture.
struct UnsetPart {
    bool won;
    const char* field;
    const char* part;  // the builder's name for it
};

TEST_F(ResultWindowsTest, AnUnsetPartIsAnErrorAndTheWindowStillShowsAndHides) {
    const UnsetPart cases[] = {
        {true, "_bgImage", "_bgImage"},
        {true, "_safeAreaCanvasGroup", "_safeAreaCanvasGroup"},
        {true, "_confettiParent", "_confettiParent"},
        {true, "_youWonImage", "picture"},
        {true, "_NextButtonImage", "button"},
        {false, "_bgImage", "_bgImage"},
        {false, "outOfSpaceImage", "picture"},
        {false, "_RetryButtonImage", "button"},
    };
    for (const UnsetPart& c : cases) {
        SCOPED_TRACE(c.field);
        // A fresh capture each round, so the count of 1 below belongs to this case alone.
        engine::LogCapture log;
        // Lives until the end of the round, longer than the window created from it, which is
        // destroyed on the last line.
        const engine::Template broken = c.won ? state_windows::Won({c.part}) : state_windows::Failed({c.part});
        orvo::BaseWindow* window = c.won ? static_cast<orvo::BaseWindow*>(windows->Create<orvo::GameWonWindow>(&broken))
                                         : windows->Create<orvo::GameFailedWindow>(&broken);
        ASSERT_NE(window, nullptr);
        const std::string name = c.won ? "GameWonWindow" : "GameFailedWindow";
        EXPECT_TRUE(log.Contains(engine::LogType::Error, name + " on '" + window->sceneObject().name() +
                                                             "': the template leaves " + c.field + " unset"))
            << (log.Entries().empty() ? "" : log.Entries().front().message);
        EXPECT_EQ(log.Count(engine::LogType::Error), 1);
        window->Appear();
        // The missing part must not stop the show: the window gets through the full sequence time
        // and can still be hidden.
        runtime().RunFor(kSequenceDone);
        EXPECT_TRUE(window->IsVisible());
        window->Disappear(std::nullopt, std::nullopt, true);
        runtime().RunFrames(2);
        EXPECT_FALSE(window->IsVisible());
        EXPECT_FALSE(window->sceneObject().activeSelf());
        // Destroyed at once, so this round's window is gone when the next round creates its own.
        engine::DestroyImmediate(&window->sceneObject());
    }
}

}  // namespace
