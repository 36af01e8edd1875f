// The won and failed windows: their templates, their pre-appear events, and the result buttons,
// pressed with real pointer clicks, that load a level once per showing.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <typeindex>
#include <typeinfo>

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "framework/core/EventManager.h"
#include "framework/core/Orvo.h"
#include "framework/levels/AllLevels.h"
#include "framework/levels/BaseLevel.h"
#include "framework/levels/ILevelController.h"
#include "framework/levels/LevelSystem.h"
#include "framework/ui/GameFailedWindow.h"
#include "framework/ui/GameFailedWindowPreAppearEvent.h"
#include "framework/ui/GamePlayWindow.h"
#include "framework/ui/GameWindowTemplates.h"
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

void Click(glm::vec2 at) {
    engine::ui::EventSystem::PointerDown(0, at);
    engine::ui::EventSystem::PointerUp(0, at);
}

// A level controller that counts the loads the level system starts with it.
class RecordingController : public engine::Component, public orvo::ILevelController {
public:
    int loads = 0;
    void LoadLevel(std::shared_ptr<orvo::ILevel>, orvo::ILevelController*) override { ++loads; }
    engine::Routine LoadLevelAssetsAndConfiguration() override { co_return; }
    engine::Routine UnLoadLevelAssetsAndConfiguration() override { co_return; }
};

class RecordedLevel : public orvo::BaseLevel {
public:
    std::optional<std::type_index> LevelControllerClass() const override { return typeid(RecordingController); }
};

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
    void SetUp() override {
        WorldTest::SetUp();
        windows = Orvo::GetSystem<WindowSystem>();
        orvo::GameWindowTemplates::AddTo(*windows);
        // The level system, with two records that its recording controller loads.
        engine::World::BuildScope build;
        engine::SceneObject* object = engine::SceneObject::Create("LevelSystem");
        auto* levels = object->AddComponent<orvo::LevelSystem>();
        controller = object->AddComponent<RecordingController>();
        auto all = std::make_shared<orvo::AllLevels>();
        all->Levels = {std::make_shared<RecordedLevel>(), std::make_shared<RecordedLevel>()};
        levels->SetAllLevels(all);
    }
    int loads() const { return controller->loads; }

    WindowSystem* windows = nullptr;
    RecordingController* controller = nullptr;
};

TEST_F(ResultWindowsTest, TheTemplatesMakeFullScreenWindowsOfEachStateClass) {
    ASSERT_EQ(windows->windowPrefabs.size(), 4u);
    auto check = [](orvo::BaseWindow* window) {
        ASSERT_NE(window, nullptr);
        EXPECT_NE(window->Canvas(), nullptr);
        EXPECT_NE(window->CanvasGroup(), nullptr);
        ASSERT_NE(window->RectTransform(), nullptr);
        // A root canvas covers the screen with its rectangle, in canvas units of the 540 × 960
        // reference screen the windows are laid out for.
        EXPECT_EQ(window->Canvas()->scaleFactor(), 2.0f);
        EXPECT_EQ(window->RectTransform()->size() * window->Canvas()->scaleFactor(), glm::vec2(1080, 1920));
    };
    check(windows->ForceGet<orvo::MainMenuWindow>());
    check(windows->ForceGet<orvo::GamePlayWindow>());
    auto* won = windows->ForceGet<orvo::GameWonWindow>();
    check(won);
    ASSERT_NE(won->NextButtonTransform(), nullptr);
    EXPECT_EQ(won->NextButtonTransform()->parent(), &won->transform());
    auto* failed = windows->ForceGet<orvo::GameFailedWindow>();
    check(failed);
    ASSERT_NE(failed->RetryButtonTransform(), nullptr);
    ASSERT_TRUE(failed->blocker);
    EXPECT_FALSE(failed->blocker->activeSelf());
}

TEST_F(ResultWindowsTest, NextLoadsOncePerShowingAndOnlyAfterTheShow) {
    PreAppearCounter preAppear;
    auto* won = windows->ForceGet<orvo::GameWonWindow>();
    ASSERT_NE(won, nullptr);
    won->Appear();
    EXPECT_EQ(preAppear.won, 1);
    EXPECT_FALSE(won->_NextButtonImage->interactable());
    Click(BUTTON);  // during the show: the button is not yet pressable
    EXPECT_EQ(loads(), 0);

    runtime().RunFrames(2);
    ASSERT_TRUE(won->IsVisible());
    EXPECT_TRUE(won->_NextButtonImage->interactable());
    Click(OFF_BUTTON);
    EXPECT_EQ(loads(), 0);
    Click(BUTTON);
    EXPECT_EQ(loads(), 1);
    EXPECT_FALSE(won->_NextButtonImage->interactable());
    EXPECT_TRUE(won->CanvasGroup()->blocksRaycasts());
    Click(BUTTON);
    won->_NextButton();  // however the second press arrives
    EXPECT_EQ(loads(), 1);

    // Shown again (the next level won): pressable again once the show has run.
    won->Disappear(std::nullopt, std::nullopt, true);
    runtime().RunFrames(2);
    won->Appear();
    EXPECT_EQ(preAppear.won, 2);
    runtime().RunFrames(2);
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
    runtime().RunFrames(2);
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
    runtime().RunFrames(2);
    EXPECT_FALSE(failed->blocker->activeSelf());
    Click(BUTTON);
    EXPECT_EQ(loads(), 2);
}

}  // namespace
