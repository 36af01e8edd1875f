// The loading window's fades, and the scene system's loads behind it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/content/LoadingWindow.h"
#include "framework/content/LoadingWindowRoutines.h"
#include "framework/content/SceneSystem.h"
#include "framework/core/Orvo.h"
#include "framework/windows/WindowSystem.h"
#include "support/WorldTest.h"

namespace {

using orvo::LoadingType;
using orvo::LoadingWindow;

// Puts a WindowSystem and a SceneSystem on one object and checks how the loading window fades and
// how scene loads are timed around it. The window is made from its template on first demand and
// then reused, so Window() is null until a load or ForceGetLoadingWindow asks for it. Tests step
// the runtime and read the canvas group's alpha and the visible state, which can differ: a new
// window is opaque but does not count as visible.
class LoadingWindowTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::SceneManager::AddToBuild("scenes/Level", [](engine::Scene) { engine::SceneObject::Create("Level"); });
        // The scope stays open until SetUp returns, so the prefab list and the game scenes are
        // filled in before it closes.
        engine::World::BuildScope build;
        auto* object = engine::SceneObject::Create("Systems");
        windows = object->AddComponent<orvo::WindowSystem>();
        windows->windowPrefabs.push_back(LoadingWindow::MakeTemplate());
        scenes = object->AddComponent<orvo::SceneSystem>();
        scenes->gameScenes = {"scenes/Level"};
    }

    LoadingWindow* Window() const { return windows->Get<LoadingWindow>(); }
    // Reads through the window without a check, so it may be called only once a window exists.
    float Alpha() const { return Window()->CanvasGroup()->alpha(); }

    orvo::WindowSystem* windows = nullptr;
    orvo::SceneSystem* scenes = nullptr;
};

TEST_F(LoadingWindowTest, IsOpaqueFromCreation) {
    LoadingWindow* window = orvo::ForceGetLoadingWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_FLOAT_EQ(window->CanvasGroup()->alpha(), 1.0f);
    EXPECT_FALSE(window->IsVisible());
    runtime().RunFrames(1);  // it registers itself on its first run
    EXPECT_EQ(orvo::ForceGetLoadingWindow(), window);
}

TEST_F(LoadingWindowTest, FadesInAndOutLinearlyOverAThirdOfASecond) {
    // With 0.05 s per step, a fade of 0.3 s takes six steps of about 0.167 each.
    runtime().SetFixedDelta(0.05f);
    LoadingWindow* window = orvo::ForceGetLoadingWindow();
    runtime().RunFrames(1);
    window->Appear();
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);  // the show starts from transparent
    std::vector<float> in;
    // The cap of 40 steps, 2 s of game time, ends the loop if the fade never finishes; the
    // assertion after it then reports the failure.
    while (!window->IsVisible() && in.size() < 40) {
        runtime().Step();
        in.push_back(Alpha());
    }
    ASSERT_TRUE(window->IsVisible());
    EXPECT_FLOAT_EQ(in.back(), 1.0f);
    // Equal steps of 0.05 s / 0.3 s while it fades.
    std::vector<float> steps;
    // Keeps only rises that start above 0. Waiting at 0, the first rise from 0 and holding at 1
    // drop out: from 0, 0, 0.167, 0.333 only the last difference is taken.
    for (size_t i = 1; i < in.size(); ++i)
        if (in[i] > in[i - 1] && in[i - 1] > 0) steps.push_back(in[i] - in[i - 1]);
    // Without a minimum, an empty list would let the loop below pass without checking anything.
    ASSERT_GE(steps.size(), 3u);
    for (float step : steps) EXPECT_NEAR(step, 0.05f / 0.3f, 1e-3f);

    window->Disappear();
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_FALSE(window->CanvasGroup()->blocksRaycasts());  // the hide's first step lets input through
    runtime().Step();
    runtime().Step();
    EXPECT_TRUE(window->CanvasGroup()->blocksRaycasts());  // until the fade out starts blocking it
    ASSERT_TRUE(runtime().RunUntil([&] { return !window->IsVisible(); }, 1.0));
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    // Hiding works through alpha alone; the object stays active and can be shown again.
    EXPECT_TRUE(window->sceneObject().activeSelf());
}

TEST_F(LoadingWindowTest, EachLoadingTypeShowsAndHidesItsHalves) {
    struct Case {
        LoadingType type;
        bool shownDuringLoad;
        bool visibleAfter;
        float alphaAfter;
    } cases[] = {{LoadingType::InAndOut, true, false, 0.0f},
                 {LoadingType::InOnly, true, true, 1.0f},
                 {LoadingType::OutOnly, false, false, 0.0f}};
    // The cases share one window, so each depends on the state its predecessor left and the loop
    // ends by hiding it.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        runtime().RunFrames(2);
        bool loaded = false, appearingSeen = false, visibleAtLoad = false;
        scenes->LoadScene("scenes/Level", 0, c.type, [&] {
            loaded = true;
            // Sampled inside the callback, because by the time the loop sees loaded set, the
            // window may already have begun to hide.
            visibleAtLoad = Window() && Window()->IsVisible();
        });
        while (!loaded) {
            // Stops a load that never calls back. The frame count runs on across the cases, so the
            // limit covers all three together.
            ASSERT_LT(engine::Time::frameCount(), 10000);
            runtime().Step();
            if (Window() && Window()->IsAppearing()) appearingSeen = true;
        }
        EXPECT_EQ(appearingSeen, c.shownDuringLoad);
        EXPECT_EQ(visibleAtLoad, c.shownDuringLoad);
        // One second is longer than a fade of 0.3 s, so the window has settled before its final
        // state is read.
        runtime().RunFor(1.0);
        ASSERT_NE(Window(), nullptr);
        EXPECT_EQ(Window()->IsVisible(), c.visibleAfter);
        EXPECT_FLOAT_EQ(Alpha(), c.alphaAfter);
        // Next case from a hidden window.
        Window()->Disappear();
        runtime().RunFor(1.0);
    }
    // One window made, reused by every load.
    int count = 0;
    // The cast gives null for other kinds of window, so each loading window adds 1 and everything
    // else 0.
    for (orvo::IWindow* w : windows->Windows()) count += dynamic_cast<LoadingWindow*>(w) != nullptr;
    EXPECT_EQ(count, 1);
}

TEST_F(LoadingWindowTest, NoneNeverTouchesTheWindow) {
    runtime().RunFrames(2);
    bool loaded = false;
    scenes->LoadScene("scenes/Level", 0, LoadingType::None, [&] { loaded = true; });
    ASSERT_TRUE(runtime().RunUntil([&] { return loaded; }, 2.0));
    // Null means that no window was even created, which is stronger than one that stayed hidden.
    EXPECT_EQ(Window(), nullptr);
}

TEST_F(LoadingWindowTest, WithoutATemplateTheLoadGoesOnWithoutAWindow) {
    // The system can no longer make the window, yet the load must still finish; only an error is
    // logged.
    windows->windowPrefabs.clear();
    runtime().RunFrames(2);
    engine::LogCapture log;
    bool loaded = false;
    scenes->LoadScene("scenes/Level", 0, LoadingType::InAndOut, [&] { loaded = true; });
    ASSERT_TRUE(runtime().RunUntil([&] { return loaded; }, 2.0));
    EXPECT_TRUE(scenes->IsSceneOpen("scenes/Level"));
    EXPECT_TRUE(log.Contains(
        engine::LogType::Error,
        "Window prefab can not be found on popupPrefabs List. Please add prefab to list on WindowService!"));
}

TEST_F(LoadingWindowTest, AnInvalidSceneBehindTheWindowStillHidesItAfterwards) {
    runtime().RunFrames(2);
    // The path is not in the build and no callback is given, so the window is the only thing to
    // watch.
    scenes->LoadScene("scenes/Missing", 0, LoadingType::InAndOut, {});
    // Waiting for the visible state first matters: it proves that the window exists, which the
    // next condition relies on, and that hiding follows a real show.
    ASSERT_TRUE(runtime().RunUntil([&] { return Window() && Window()->IsVisible(); }, 2.0));
    ASSERT_TRUE(runtime().RunUntil([&] { return !Window()->IsVisible(); }, 2.0));
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
}

TEST_F(LoadingWindowTest, LoadGameSceneLoadsTheLevelSceneBehindTheWindow) {
    runtime().RunFrames(2);
    scenes->LoadGameScene();
    ASSERT_TRUE(runtime().RunUntil([&] { return Window() && Window()->IsVisible(); }, 2.0));
    // The window has only just become visible, so a scene still closed here shows that the load
    // waits for the end of the fade in.
    EXPECT_FALSE(scenes->IsSceneOpen("scenes/Level"));
    ASSERT_TRUE(runtime().RunUntil([&] { return scenes->IsSceneOpen("scenes/Level"); }, 2.0));
    // The fade out is awaited after the scene has opened, so the level is already there when the
    // window uncovers it.
    ASSERT_TRUE(runtime().RunUntil([&] { return !Window()->IsVisible(); }, 2.0));
    EXPECT_EQ(scenes->ActiveScenes(), (std::vector<std::string>{"scenes/Level"}));
}

}  // namespace
