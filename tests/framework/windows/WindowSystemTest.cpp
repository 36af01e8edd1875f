// The window system: registration by the windows themselves, lookups by type, making windows from
// templates, and showing or hiding by type.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "framework/core/Orvo.h"
#include "framework/windows/IWindowExtentions.h"
#include "framework/windows/WindowSystem.h"
#include "framework/windows/WindowTestSupport.h"
#include "support/WorldTest.h"

namespace {

using orvo::Orvo;
using orvo::WindowSystem;
using window_test::CountOf;
using window_test::DerivedProbeWindow;
using window_test::Journal;
using window_test::MakeWindow;
using window_test::MakeWindowTemplate;
using window_test::OtherWindow;
using window_test::ProbeWindow;

// The text ForceGet logs as an error when it finds neither a registered window nor a template. The
// test looks for it in the captured log, so a new wording in the window system has to be repeated
// here.
constexpr const char* NO_TEMPLATE =
    "Window prefab can not be found on popupPrefabs List. Please add prefab to list on WindowService!";

// Gives each test an empty journal and the window system of the fresh world. The journal is a
// function static and outlives a test, so without the clear a test would see the hooks of the
// tests before it.
class WindowSystemTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Journal().clear();
        windows = Orvo::GetSystem<WindowSystem>();
    }
    // Borrowed, not owned: the system sits on a scene object of its own. Two tests destroy that
    // object, and from then on nothing may be called through this pointer.
    WindowSystem* windows = nullptr;
};

TEST_F(WindowSystemTest, WindowsRegisterThemselvesOnTheirFirstRun) {
    ProbeWindow* window = MakeWindow("Menu");
    // The window is fully built when MakeWindow returns, because its BuildScope has ended, and
    // still it is unknown to the system until a frame has run.
    EXPECT_EQ(windows->Get<ProbeWindow>(), nullptr);
    runtime().RunFrames(1);
    EXPECT_EQ(windows->Get<ProbeWindow>(), window);
    // Adding a window that is already registered changes nothing: the list keeps one entry, not
    // two.
    windows->Add(window);
    EXPECT_EQ(windows->Windows().size(), 1u);
}

TEST_F(WindowSystemTest, GetReturnsTheLaterOfTwoWindowsOfAType) {
    ProbeWindow* first = MakeWindow("First");
    runtime().RunFrames(1);
    // Made after a frame of its own for the first window, so the registry order is first, second,
    // other. The lookups below depend on that order.
    ProbeWindow* second = MakeWindow("Second");
    OtherWindow* other = MakeWindow<OtherWindow>("Other");
    runtime().RunFrames(1);
    // OtherWindow derives from ProbeWindow: it is the last ProbeWindow registered.
    EXPECT_EQ(windows->Get<ProbeWindow>(), other);
    EXPECT_EQ(windows->Get<OtherWindow>(), other);
    // With other gone the search falls back to second, the latest ProbeWindow left. No window here
    // is a DerivedProbeWindow: a base or sibling class does not count as a match.
    windows->Remove(other);
    EXPECT_EQ(windows->Get<ProbeWindow>(), second);
    EXPECT_EQ(windows->Get<DerivedProbeWindow>(), nullptr);

    // A destroyed window leaves the registry.
    engine::DestroyImmediate(&second->sceneObject());
    EXPECT_EQ(windows->Get<ProbeWindow>(), first);
    // Comparing the whole list also shows that other, removed by hand above, has not come back.
    EXPECT_EQ(windows->Windows(), (std::vector<orvo::IWindow*>{first}));
}

TEST_F(WindowSystemTest, ForceGetWithNoWindowAndNoTemplateLogsTheErrorOnEveryCall) {
    engine::LogCapture log;
    EXPECT_EQ(windows->ForceGet<ProbeWindow>(), nullptr);
    // A null template is treated like none given, so both calls end in the same error. The count
    // of 2 below shows that the message is not held back after its first time.
    EXPECT_EQ(windows->ForceGet<ProbeWindow>(nullptr), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error), 2);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, NO_TEMPLATE));
    orvo::Show(windows->ForceGet<ProbeWindow>());  // the usual call site does nothing further
}

TEST_F(WindowSystemTest, ForceGetFindsARegisteredWindowBeforeMakingOne) {
    // A template that fits is on offer, so a ForceGet that went to the templates first would leave
    // two ProbeWindows in the scene instead of one.
    windows->windowPrefabs.push_back(MakeWindowTemplate("ProbeTemplate"));
    ProbeWindow* placed = MakeWindow("Placed");
    runtime().RunFrames(1);
    EXPECT_EQ(windows->ForceGet<ProbeWindow>(), placed);
    EXPECT_EQ(engine::FindObjectsOfType<ProbeWindow>().size(), 1u);
}

TEST_F(WindowSystemTest, CreateTakesTheFirstTemplateThatIsTheType) {
    // The order of these three matters. Asked for DerivedProbeWindow, the search passes over index
    // 0 and takes index 1; asked for ProbeWindow, it stops at index 0, since an OtherWindow is a
    // ProbeWindow, and never reaches the exact type at index 2.
    windows->windowPrefabs.push_back(MakeWindowTemplate<OtherWindow>("OtherTemplate"));
    windows->windowPrefabs.push_back(MakeWindowTemplate<DerivedProbeWindow>("DerivedTemplate"));
    windows->windowPrefabs.push_back(MakeWindowTemplate<ProbeWindow>("ProbeTemplate"));
    // A root that exists before the copy, to measure its place against: the new window must come
    // later among the roots.
    engine::SceneObject* earlier = engine::SceneObject::Create<engine::ui::RectTransform>("Earlier");

    DerivedProbeWindow* derived = windows->ForceGet<DerivedProbeWindow>();
    ASSERT_NE(derived, nullptr);
    EXPECT_EQ(derived->sceneObject().name(), "DerivedTemplate");
    EXPECT_TRUE(derived->IsInitialized());  // the copy's creation hook ran while it was made
    EXPECT_EQ(derived->transform().parent(), nullptr);
    EXPECT_GT(derived->transform().GetSiblingIndex(), earlier->transform().GetSiblingIndex());
    // Registered at once, so a second ForceGet in the same frame finds it instead of making another.
    EXPECT_EQ(windows->Get<DerivedProbeWindow>(), derived);
    EXPECT_EQ(windows->ForceGet<DerivedProbeWindow>(), derived);
    // In this frame the window also registers itself, as placed windows do. The list must still
    // hold it once.
    runtime().RunFrames(1);
    EXPECT_EQ(windows->Windows(), (std::vector<orvo::IWindow*>{derived}));

    // The first template that is a ProbeWindow is the OtherWindow one.
    ProbeWindow* probe = windows->Create<ProbeWindow>();
    ASSERT_NE(probe, nullptr);
    // Create does not consult the registry: derived is registered and is a ProbeWindow, yet a new
    // window is made. ForceGet would have returned derived.
    EXPECT_EQ(probe->sceneObject().name(), "OtherTemplate");
}

TEST_F(WindowSystemTest, CreateWithAGivenTemplateUsesIt) {
    engine::Template given = MakeWindowTemplate("Given");
    // The list windowPrefabs is empty in this test, so the copy can only come from the argument.
    ProbeWindow* window = windows->Create<ProbeWindow>(&given);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->sceneObject().name(), "Given");

    // A template without a window component: the root gets a canvas group and nothing that Create
    // could return.
    engine::Template plain = engine::Template::Make<void, engine::ui::RectTransform>(
        "Plain", [](engine::SceneObject& root) { root.AddComponent<engine::ui::CanvasGroup>(); });
    engine::LogCapture log;
    EXPECT_EQ(windows->Create<ProbeWindow>(&plain), nullptr);  // no window on the copy: silently none
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(WindowSystemTest, ATemplateNotActiveAtStartMakesAWindowThatHidesItself) {
    windows->windowPrefabs.push_back(
        engine::Template::Make<ProbeWindow, engine::ui::RectTransform>("Hidden", [](engine::SceneObject& root) {
            root.AddComponent<engine::ui::CanvasGroup>();
            root.AddComponent<ProbeWindow>()->isActiveAtStart = false;
        }));
    ProbeWindow* window = windows->Create<ProbeWindow>();
    ASSERT_NE(window, nullptr);
    // The hiding has begun before Create returns, with no frame run. The flag is set inside the
    // template's build function, so it is in place when the copy initialises.
    EXPECT_TRUE(window->IsDisappearing());
    // DisappearProgress waits one frame by default, so two frames are enough to finish it. The
    // object is then switched off, unlike after Hide, which leaves it active.
    runtime().RunFrames(2);
    EXPECT_FALSE(window->sceneObject().activeSelf());
}

TEST_F(WindowSystemTest, ACameraDrawnWindowGetsTheUiCameraAndThePlaneDistance) {
    engine::SceneObject* cameraObject = engine::SceneObject::Create("UI Camera");
    // The camera needs this tag and must exist before Create, because the canvas is expected to
    // have its camera as soon as Create returns.
    cameraObject->SetTag("UICamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    engine::Template drawn = MakeWindowTemplate("Drawn", engine::ui::RenderMode::ScreenSpaceCamera);
    engine::Template overlay = MakeWindowTemplate("Overlay");

    ProbeWindow* window = windows->Create<ProbeWindow>(&drawn);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Canvas()->renderMode(), engine::ui::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(window->Canvas()->camera(), camera);
    EXPECT_FLOAT_EQ(window->Canvas()->planeDistance(), static_cast<float>(WindowSystem::PLANE_DISTANCE));

    // The same camera is in the scene, but an overlay canvas must be left without one.
    ProbeWindow* plain = windows->Create<ProbeWindow>(&overlay);
    EXPECT_EQ(plain->Canvas()->renderMode(), engine::ui::RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(plain->Canvas()->camera(), nullptr);
}

TEST_F(WindowSystemTest, ShowRunsOnPreAppearBeforeItReturns) {
    ProbeWindow* window = MakeWindow("Menu");
    runtime().RunFrames(1);
    // Building the window has already journaled its Initialize. Clearing here leaves only what
    // Show adds.
    Journal().clear();
    windows->Show<ProbeWindow>();
    // AppearProgress is missing from the journal: Show calls OnPreAppear itself and leaves the
    // animation to later frames. IsVisible stays false until that animation, one frame long by
    // default, is over.
    EXPECT_EQ(Journal(), std::vector<std::string>{"Menu.OnPreAppear"});
    EXPECT_FALSE(windows->IsVisible<ProbeWindow>());
    runtime().RunFrames(2);
    EXPECT_TRUE(windows->IsVisible<ProbeWindow>());

    windows->Hide<ProbeWindow>();
    EXPECT_TRUE(window->IsDisappearing());
    runtime().RunFrames(2);
    EXPECT_FALSE(windows->IsVisible<ProbeWindow>());
    EXPECT_TRUE(window->sceneObject().activeSelf());  // Hide leaves the object active
}

TEST_F(WindowSystemTest, ShowHideAndIsVisibleOnAnUnregisteredTypeDoNothing) {
    // ForceGet could make a window from this template. Show, Hide and IsVisible look only at
    // registered windows, and a missing one is not worth even a warning.
    windows->windowPrefabs.push_back(MakeWindowTemplate("ProbeTemplate"));
    engine::LogCapture log;
    windows->Show<ProbeWindow>();
    windows->Hide<ProbeWindow>();
    EXPECT_FALSE(windows->IsVisible<ProbeWindow>());
    EXPECT_TRUE(engine::FindObjectsOfType<ProbeWindow>().empty());  // Show never makes one
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(WindowSystemTest, InitialisingTakesEveryActiveWindowOfTheLoadedScenes) {
    // The system made in SetUp has to go first, so that GetSystem below makes a new one and its
    // initialising can be observed.
    engine::DestroyImmediate(&windows->sceneObject());
    ProbeWindow* active = MakeWindow("Active");
    ProbeWindow* inactive = MakeWindow("Inactive");
    // No frame runs in this test, so neither window has registered itself. Whatever the new system
    // holds it found on its own, and an inactive window is passed over.
    inactive->SetActive(false);
    auto* fresh = Orvo::GetSystem<WindowSystem>();
    ASSERT_NE(fresh, windows);
    EXPECT_EQ(fresh->Windows(), (std::vector<orvo::IWindow*>{active}));
    EXPECT_EQ(fresh->Get<ProbeWindow>(), active);
}

TEST_F(WindowSystemTest, AWindowDestroyedAfterItsSystemLeavesNothingBehind) {
    ProbeWindow* window = MakeWindow("Menu");
    runtime().RunFrames(1);
    engine::DestroyImmediate(&windows->sceneObject());
    // Counted after the system is gone and before the window goes. A window that asked Orvo for
    // the system in order to leave it would create one and raise this count by one.
    const size_t systems = Orvo::SystemCount();
    engine::DestroyImmediate(&window->sceneObject());
    // Leaving did not make a new window system.
    EXPECT_EQ(Orvo::SystemCount(), systems);
    EXPECT_TRUE(engine::FindObjectsOfType<WindowSystem>().empty());
}

}  // namespace
