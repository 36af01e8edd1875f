// The example game played headless through scripted fingers: a level won by its pops, the game's
// own won card, the next level, and the saved total in the save file.
#include <gtest/gtest.h>

#include <memory>

#include <glm/vec2.hpp>

#include "engine/input/Gestures.h"
#include "engine/input/ScriptedFingerSource.h"
#include "engine/render/Camera.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "examples/pop/Bubble.h"
#include "examples/pop/PopGame.h"
#include "examples/pop/PopHintWindow.h"
#include "examples/pop/PopSystem.h"
#include "framework/core/CameraSystem.h"
#include "framework/core/Orvo.h"
#include "framework/gamestates/GameStateSystem.h"
#include "framework/levels/LevelSystem.h"
#include "framework/save/SaveSystem.h"
#include "framework/startup/BootScene.h"
#include "framework/ui/GameWonWindow.h"
#include "framework/windows/WindowSystem.h"
#include "support/TouchHelpers.h"
#include "support/WorldTest.h"

namespace {

using orvo::Orvo;

// guide: test
class PopTest : public testing_support::WorldTest {
protected:
    // The scripted fingers are set as the gesture source, and the game is registered, before the
    // boot scene loads, so the start-up already runs with both. A failed wait here is a fatal
    // failure, and GoogleTest then skips the test body, so each test starts with input open.
    void SetUp() override {
        engine::Gestures::SetSource(fingers);
        pop::PopGame::Register();
        engine::SceneManager::LoadScene(orvo::BootSceneSettings::BOOT_SCENE);
        ASSERT_TRUE(testing_support::WaitUntilInputOpen(runtime(), 10));
    }

    // Looks the bubble up again on every call, so the answer follows the bubble of the level now
    // loaded. Needs a bubble in the scene and a main camera, as neither pointer is checked.
    glm::vec2 BubbleOnScreen() const {
        auto* bubble = engine::FindObjectOfType<pop::Bubble>();
        engine::Camera* camera = Orvo::GetSystem<orvo::CameraSystem>()->MainCamera();
        return glm::vec2(camera->WorldToScreenPoint(bubble->transform().position()));
    }
    // Taps the bubble where it stands and lets its hop end.
    void PopBubble() {
        fingers->Tap(0, BubbleOnScreen());
        // The win comes Bubble::HOP_SECONDS after the last pop, so this second must stay longer
        // than the hop: tests ask IsGameWon straight after this call.
        runtime().RunFor(1);
    }

    // Shared and kept by the fixture, so the same fingers can be set as the source again after
    // NewProcess.
    std::shared_ptr<engine::ScriptedFingerSource> fingers = std::make_shared<engine::ScriptedFingerSource>();
};

TEST_F(PopTest, OnePopWinsLevelOneAndTheGamesOwnCardShows) {
    auto* windows = Orvo::GetSystem<orvo::WindowSystem>();
    // The hint appears from PopSystem::OnGameReady, so it is given up to a second rather than
    // expected at once.
    EXPECT_TRUE(runtime().RunUntil([windows] { return windows->IsVisible<pop::PopHintWindow>(); }, 1));
    PopBubble();
    EXPECT_TRUE(Orvo::GetSystem<orvo::GameStateSystem>()->IsGameWon());
    EXPECT_EQ(Orvo::GetSystem<pop::PopSystem>()->TotalPops(), 1);
    // Asked for by the framework's class, yet found under the game's template name: that shows the
    // game's card took the place of the framework's.
    auto* won = Orvo::GetSystem<orvo::WindowSystem>()->Get<orvo::GameWonWindow>();
    ASSERT_NE(won, nullptr);
    EXPECT_EQ(won->sceneObject().name(), "PopWonWindow");
    // The tap was also the first input, on which PopSystem hides the hint.
    EXPECT_FALSE(windows->IsVisible<pop::PopHintWindow>());
    EXPECT_FLOAT_EQ(windows->Get<pop::PopHintWindow>()->CanvasGroup()->alpha(), 0);  // faded, not only marked
}
// guide: end test

TEST_F(PopTest, TheNextButtonLoadsLevelTwoWhichTakesThreePops) {
    PopBubble();
    auto* won = Orvo::GetSystem<orvo::WindowSystem>()->Get<orvo::GameWonWindow>();
    ASSERT_TRUE(runtime().RunUntil([won] { return won->IsVisible(); }, 5));
    // Being visible is not enough: the button must also accept a press before the finger goes
    // down.
    ASSERT_TRUE(runtime().RunUntil([won] { return won->_NextButtonImage->IsInteractable(); }, 5));
    // A press on the button is the window's: it reaches no world handler, and pops nothing.
    const std::optional<glm::vec2> next = testing_support::ScreenMiddleOf(won->_NextButtonImage->sceneObject());
    ASSERT_TRUE(next);
    fingers->Tap(0, *next);
    runtime().RunFrames(3);
    ASSERT_TRUE(
        runtime().RunUntil([] { return Orvo::GetSystem<orvo::LevelSystem>()->CurrentLevel()->ID() == "pop-2"; }, 5));
    ASSERT_TRUE(testing_support::WaitUntilInputOpen(runtime(), 10));
    // Still 1 from level one: the press on the button added nothing, and loading a level resets
    // only the level's own count.
    EXPECT_EQ(Orvo::GetSystem<pop::PopSystem>()->TotalPops(), 1);
    // The win is checked before each pop as well as after the last, so a win that came too early,
    // say after the second pop, fails at the start of the third round.
    for (int pop = 1; pop <= 3; ++pop) {
        EXPECT_FALSE(Orvo::GetSystem<orvo::GameStateSystem>()->IsGameWon()) << "won after " << pop - 1;
        PopBubble();
        EXPECT_EQ(Orvo::GetSystem<pop::PopSystem>()->LevelPops(), pop);
    }
    EXPECT_TRUE(Orvo::GetSystem<orvo::GameStateSystem>()->IsGameWon());
}

TEST_F(PopTest, AMissedTapPopsNothing) {
    // Twice the touch radius to the side of the bubble's middle. The press still lands on the
    // world, so it is IsUnder that has to turn it down.
    fingers->Tap(0, BubbleOnScreen() + glm::vec2(pop::Bubble::TOUCH_RADIUS * 2, 0));
    runtime().RunFor(1);
    EXPECT_EQ(Orvo::GetSystem<pop::PopSystem>()->LevelPops(), 0);
    EXPECT_FALSE(Orvo::GetSystem<orvo::GameStateSystem>()->IsGameWon());
}

TEST_F(PopTest, TheTotalIsSavedAndReadByTheNextRun) {
    PopBubble();
    engine::World::Get().SendApplicationPause(true);  // to the background: the save file is written
    // From here the steps of SetUp are repeated in the same order, as a second start of the game.
    NewProcess();
    engine::Gestures::SetSource(fingers);
    pop::PopGame::Register();
    engine::SceneManager::LoadScene(orvo::BootSceneSettings::BOOT_SCENE);
    ASSERT_TRUE(testing_support::WaitUntilInputOpen(runtime(), 10));
    // A new system starts its total at 0, so a 1 here has come from the save file.
    EXPECT_EQ(Orvo::GetSystem<pop::PopSystem>()->TotalPops(), 1);
    // Winning level one is enough to move on: the Next button was not pressed before the restart.
    EXPECT_EQ(Orvo::GetSystem<orvo::LevelSystem>()->CurrentLevel()->ID(), "pop-2");
}

}  // namespace
