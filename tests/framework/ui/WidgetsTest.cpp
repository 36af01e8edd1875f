// The small widgets: the toast's two animations and their restart, the opening loader's climb,
// limit and end, the level panel, the play and restart buttons' one load per showing, the
// squashing button, the canvas of another scene, and the static canvas's safe-area panel.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeAreaFitter.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/content/GameSceneLoadedEvent.h"
#include "framework/core/CameraSystem.h"
#include "framework/core/Orvo.h"
#include "framework/levels/LevelLoadedEvent.h"
#include "framework/levels/LevelSystem.h"
#include "framework/support/RecordingLevels.h"
#include "framework/ui/AnimatedButton.h"
#include "framework/ui/GameOpenLoading.h"
#include "framework/ui/LevelPanel.h"
#include "framework/ui/NonMainSceneCanvas.h"
#include "framework/ui/PlayButton.h"
#include "framework/ui/RestartButton.h"
#include "framework/ui/SetGameOpenLoadingPercentageEvent.h"
#include "framework/ui/StaticMainCanvas.h"
#include "framework/ui/ToastMessageWindow.h"
#include "framework/windows/WindowSystem.h"
#include "support/WorldTest.h"

namespace {

using engine::SceneObject;
using engine::ui::RectTransform;

// The cast is unchecked, so the object must have been made with Create<RectTransform>. One made
// with plain Create, like the UI camera object below, must not be passed here.
RectTransform& RectOf(SceneObject& object) { return static_cast<RectTransform&>(object.transform()); }

// Passes no parent, so the canvas is a root object. The test's own component is added by the
// caller afterwards, once the Canvas is already there to be found.
SceneObject* MakeCanvas(const char* name) {
    SceneObject* object = SceneObject::Create<RectTransform>(name);
    object->AddComponent<engine::ui::Canvas>();
    return object;
}

// The size goes in as the size delta and the anchors are left as created. Tests that press a
// button through the EventSystem pass a larger size and aim at the middle of the canvas.
SceneObject* Child(const char* name, SceneObject& parent, glm::vec2 size = {200, 80}) {
    SceneObject* object = SceneObject::Create<RectTransform>(name, &parent.transform());
    RectOf(*object).SetSizeDelta(size);
    return object;
}

using WidgetsTest = testing_support::WorldTest;

// ---- toast ----

struct Toast {
    // The pointers are borrowed: the objects belong to the world, so a Toast must not be used once
    // its window has been destroyed.
    orvo::ToastMessageWindow* window = nullptr;
    // This is the panel's group, not the one on the window's root, so the alpha the tests read is
    // that of the message alone.
    engine::ui::CanvasGroup* group = nullptr;
    RectTransform* panel = nullptr;
    engine::ui::Text* text = nullptr;
};

// Root and panel each get a CanvasGroup, and the window is handed the panel's. That split lets the
// message fade while the window itself still counts as visible. The build scope stays open until
// the function returns, so the three references are assigned before it closes.
Toast MakeToast() {
    engine::World::BuildScope build;
    Toast toast;
    SceneObject* root = MakeCanvas("Toast");
    root->AddComponent<engine::ui::CanvasGroup>();
    SceneObject* panel = Child("Panel", *root);
    toast.group = panel->AddComponent<engine::ui::CanvasGroup>();
    toast.panel = &RectOf(*panel);
    toast.text = Child("Text", *panel)->AddComponent<engine::ui::Text>();
    toast.window = root->AddComponent<orvo::ToastMessageWindow>();
    toast.window->textCanvasGroup = toast.group;
    toast.window->textPanelRectTransform = toast.panel;
    toast.window->toastText = toast.text;
    return toast;
}

// The waits add up to 0.15, 1.3, 1.5 and 2.2 s after ShowPanel. The message is opaque by the
// first, still opaque at the second and gone by the third, while the panel needs until the last to
// climb from -250 to 0. Changing a duration in the toast means moving these sample points with it.
TEST_F(WidgetsTest, ToastFadesInHoldsAndFadesOutWhileItsPanelRises) {
    Toast toast = MakeToast();
    toast.window->Appear();
    toast.window->ShowPanel("Saved");
    EXPECT_EQ(toast.text->text(), "Saved");
    EXPECT_EQ(toast.group->alpha(), 0);
    EXPECT_EQ(toast.panel->anchoredPosition(), glm::vec2(0, -250));
    runtime().RunFor(0.15);
    EXPECT_FLOAT_EQ(toast.group->alpha(), 1);
    runtime().RunFor(1.15);
    EXPECT_FLOAT_EQ(toast.group->alpha(), 1);
    // At 1.3 s the rise is still unfinished, which shows that it runs on its own clock and
    // outlasts the hold.
    EXPECT_LT(toast.panel->anchoredPosition().y, 0);
    runtime().RunFor(0.2);
    EXPECT_FLOAT_EQ(toast.group->alpha(), 0);
    runtime().RunFor(0.7);
    // The end of the rise is compared with a tolerance, since the position comes out of an
    // interpolation.
    EXPECT_NEAR(toast.panel->anchoredPosition().y, 0, 1e-3f);
    EXPECT_TRUE(toast.window->IsVisible()) << "only the message fades";
}

// The second message arrives at 1.0 s, inside the first one's hold. The later samples are 0.6 and
// 1.5 s after the restart, or 1.6 and 2.5 s after the first call, so a timer left over from the
// first message would show up as an alpha of 0 at the first sample.
TEST_F(WidgetsTest, ASecondToastWithinItsTimeStartsBothAnimationsAgain) {
    Toast toast = MakeToast();
    toast.window->Appear();
    toast.window->ShowPanel("First");
    runtime().RunFor(1.0);
    // Kept as a yardstick: 0.6 s into a fresh rise the panel must be lower than it was after 1.0 s
    // of the first one. A rise that had simply gone on would be higher.
    const float risen = toast.panel->anchoredPosition().y;
    // Without this the check for -250 after the second call could pass on a panel that had never
    // moved.
    ASSERT_GT(risen, -250);
    toast.window->ShowPanel("Second");
    EXPECT_EQ(toast.text->text(), "Second");
    EXPECT_EQ(toast.group->alpha(), 0);
    EXPECT_EQ(toast.panel->anchoredPosition(), glm::vec2(0, -250));
    // The first message would have faded by now; the second holds.
    runtime().RunFor(0.6);
    EXPECT_FLOAT_EQ(toast.group->alpha(), 1);
    EXPECT_LT(toast.panel->anchoredPosition().y, risen) << "the rise started again from below";
    runtime().RunFor(0.9);
    EXPECT_FLOAT_EQ(toast.group->alpha(), 0);
}

// After 0.5 s the message is in its hold and the panel is still rising, so there is work left to
// stop. The two tweens have different targets, the group and the rectangle, and each target has to
// be asked separately.
TEST_F(WidgetsTest, AToastPutAwayStopsItsAnimations) {
    Toast toast = MakeToast();
    toast.window->Appear();
    toast.window->ShowPanel("Gone soon");
    runtime().RunFor(0.5);
    toast.window->sceneObject().SetActive(false);
    EXPECT_FALSE(engine::tween::IsTweening(*toast.group));
    EXPECT_FALSE(engine::tween::IsTweening(*toast.panel));
}

// ---- opening loader ----

struct Loader {
    // The component sits on the canvas root, while the slider and the text it drives are on
    // separate child objects.
    orvo::GameOpenLoading* loading = nullptr;
    engine::ui::Slider* slider = nullptr;
    engine::ui::Text* text = nullptr;
};

// Both parts are assigned while the build scope is open. The test for unset parts builds the same
// widget without them and gets one error for each.
Loader MakeLoader() {
    engine::World::BuildScope build;
    Loader loader;
    SceneObject* root = MakeCanvas("Loader");
    loader.slider = Child("Bar", *root)->AddComponent<engine::ui::Slider>();
    loader.text = Child("Percentage", *root)->AddComponent<engine::ui::Text>();
    loader.loading = root->AddComponent<orvo::GameOpenLoading>();
    loader.loading->slider = loader.slider;
    loader.loading->percentageText = loader.text;
    return loader;
}

// The eighths are exact in binary, so they give true halves: 0.125 is 12.5 and shows 12, 0.375 is
// 37.5 and shows 38, 0.625 is 62.5 and shows 62. Rounding halves up would give 13 and 63, and
// rounding them down would give 37, so the three together pin the rule.
TEST_F(WidgetsTest, ChangeValueRoundsHalvesToTheEvenNeighbour) {
    Loader loader = MakeLoader();
    const struct {
        float value;
        int shown;
    } cases[] = {{0, 0}, {0.125f, 12}, {0.375f, 38}, {0.5f, 50}, {0.625f, 62}, {0.05f, 5}, {1, 100}};
    for (const auto& c : cases) {
        loader.loading->ChangeValue(c.value);
        EXPECT_EQ(loader.loading->currentPercentage, c.shown) << c.value;
        EXPECT_EQ(loader.text->text(), std::to_string(c.shown) + "%") << c.value;
        // The slider gets the value as passed, not the rounded percentage: 0.125 stays 0.125
        // although the text says 12%.
        EXPECT_FLOAT_EQ(loader.slider->value(), c.value);
    }
}

TEST_F(WidgetsTest, WithoutAnEventTheLoaderStopsAtTwenty) {
    Loader loader = MakeLoader();
    EXPECT_EQ(loader.loading->currentPercentage, 0);
    // Steps fall at 0.2 and 0.4 s, so 0.45 s holds two of them and keeps clear of a step's exact
    // moment.
    runtime().RunFor(0.45);
    EXPECT_EQ(loader.loading->currentPercentage, 10) << "5 % every 0.2 s";
    // Four more seconds would be time for twenty steps, enough to reach 100, so staying at 20 can
    // only come from the limit.
    runtime().RunFor(4);
    EXPECT_EQ(loader.loading->currentPercentage, 20);
    EXPECT_EQ(loader.text->text(), "20%");
}

TEST_F(WidgetsTest, ARaisedLimitIsClimbedToTheNextStepAndClamped) {
    Loader loader = MakeLoader();
    // The limit is tested before a step and not after it: 35 is below 37, so one more step of 5 is
    // taken and the climb rests at 40. The eight steps need 1.6 s of the 4 s given.
    orvo::SetGameOpenLoadingPercentageEvent::Create(37).Send();
    runtime().RunFor(4);
    EXPECT_EQ(loader.loading->currentPercentage, 40);
    orvo::SetGameOpenLoadingPercentageEvent::Create(250).Send();
    // No frame runs between Send and this check, so the event must be handled inside the call.
    EXPECT_EQ(loader.loading->currentPercentageLimit, 100);
    // A limit below the current value is accepted and clamped to 0. It only prevents further
    // steps; it does not pull the shown percentage down.
    orvo::SetGameOpenLoadingPercentageEvent::Create(-5).Send();
    EXPECT_EQ(loader.loading->currentPercentageLimit, 0);
    runtime().RunFor(1);
    EXPECT_EQ(loader.loading->currentPercentage, 40) << "the bar never goes back";
}

TEST_F(WidgetsTest, TheSceneLoadingJumpsToAHundredAndRemovesTheLoader) {
    Loader loader = MakeLoader();
    // Leaves the climb at 5 with its next step due at 0.4 s, so a climb that survived the event
    // would overwrite the 100 during the next wait.
    runtime().RunFor(0.3);
    // A Ref turns false once its object is destroyed, whereas the raw pointers in Loader would
    // dangle. After the last wait only this handle may be touched.
    engine::Ref<SceneObject> object = &loader.loading->sceneObject();
    orvo::GameSceneLoadedEvent::Create(engine::Scene{}).Send();
    EXPECT_EQ(loader.loading->currentPercentage, 100);
    EXPECT_EQ(loader.text->text(), "100%");
    runtime().RunFor(0.3);
    // The full bar stays on screen for a while: the object still exists 0.3 s after the event and
    // is gone by 0.45 s.
    ASSERT_TRUE(object);
    EXPECT_EQ(loader.loading->currentPercentage, 100) << "the climb has stopped";
    runtime().RunFor(0.15);
    EXPECT_FALSE(object);
}

// Disabling must end the running climb, because enabling starts another from 0. With both alive,
// the old one's step due at 0.8 s would land 0.15 s after the restart, inside the 0.25 s that hold
// a single step of the new one.
TEST_F(WidgetsTest, ALoaderEnabledAgainRunsOneClimb) {
    Loader loader = MakeLoader();
    orvo::SetGameOpenLoadingPercentageEvent::Create(100).Send();
    runtime().RunFor(0.65);
    ASSERT_EQ(loader.loading->currentPercentage, 15);
    loader.loading->SetEnabled(false);
    loader.loading->SetEnabled(true);
    EXPECT_EQ(loader.loading->currentPercentage, 0);
    runtime().RunFor(0.25);
    EXPECT_EQ(loader.loading->currentPercentage, 5) << "an old climb would have set 20 % or more";
}

TEST_F(WidgetsTest, AnUnsetPartIsAnErrorNamingTheWidgetAndTheField) {
    // The capture has to exist before the widget is built, since the errors are reported by the
    // time the build scope has closed.
    engine::LogCapture log;
    {
        engine::World::BuildScope build;
        MakeCanvas("Loader")->AddComponent<orvo::GameOpenLoading>();
    }
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "GameOpenLoading on 'Loader': the template leaves slider unset"));
    EXPECT_TRUE(
        log.Contains(engine::LogType::Error, "GameOpenLoading on 'Loader': the template leaves percentageText unset"));
    // Nothing is expected of these last calls except that they return: the climb, the scene event
    // and the removal all have to cope with a null slider and a null text.
    runtime().RunFor(0.5);
    orvo::GameSceneLoadedEvent::Create(engine::Scene{}).Send();
    runtime().RunFor(0.5);
}

// ---- level panel and buttons ----

TEST_F(WidgetsTest, TheLevelPanelShowsThisLevelAndTheNext) {
    // Must come first, because the next line fetches the level system and uses the pointer without
    // a check. The returned controller is not needed here.
    recording_levels::MakeRecordingLevelSystem();
    auto* levels = orvo::Orvo::GetSystem<orvo::LevelSystem>();
    levels->SetLevelIndex(4);
    SceneObject* object = MakeCanvas("Panel");
    // Switched off before the panel is added, so that its first showing happens after both texts
    // have been assigned.
    object->SetActive(false);
    auto* panel = object->AddComponent<orvo::LevelPanel>();
    auto* here = Child("Level", *object)->AddComponent<engine::ui::Text>();
    auto* next = Child("Next", *object)->AddComponent<engine::ui::Text>();
    panel->levelText = here;
    panel->levelNextText = next;
    // Shown after its level loaded: right at once.
    object->SetActive(true);
    EXPECT_EQ(here->text(), "4");
    EXPECT_EQ(next->text(), "5");
    // The event that follows carries two null pointers, so the new numbers can only come from the
    // level system: index 12 gives 12 and 13.
    levels->SetLevelIndex(12);
    orvo::LevelLoadedEvent::Create(nullptr, nullptr).Send();
    EXPECT_EQ(here->text(), "12");
    EXPECT_EQ(next->text(), "13");
}

TEST_F(WidgetsTest, PlayPressedTwiceLoadsOneLevelUntilItsScreenShowsAgain) {
    recording_levels::RecordingController* controller = recording_levels::MakeRecordingLevelSystem();
    SceneObject* canvas = MakeCanvas("Menu");
    SceneObject* object = Child("PlayButton", *canvas, {300, 120});
    object->AddComponent<engine::ui::Image>();
    object->AddComponent<engine::ui::Button>();
    auto* play = object->AddComponent<orvo::PlayButton>();
    const glm::vec2 middle(540, 960);  // the canvas's centre on the test screen
    for (int press = 0; press < 2; ++press) {
        engine::ui::EventSystem::PointerDown(0, middle);
        engine::ui::EventSystem::PointerUp(0, middle);
    }
    EXPECT_EQ(controller->loads, 1);
    // Calling the handler directly goes round the Button, which shows that the refusal of a second
    // load lies in PlayButton itself.
    play->_StartFirstLevel();
    EXPECT_EQ(controller->loads, 1);
    // The parent canvas is switched rather than the button's own object. Hiding any ancestor and
    // showing it again is thus enough to allow one more load.
    canvas->SetActive(false);
    canvas->SetActive(true);
    play->_StartFirstLevel();
    EXPECT_EQ(controller->loads, 2);
}

TEST_F(WidgetsTest, RestartLoadsOnceAndNotWhileItsScreenIsAway) {
    recording_levels::RecordingController* controller = recording_levels::MakeRecordingLevelSystem();
    SceneObject* object = Child("RestartButton", *MakeCanvas("Play"));
    auto* restart = object->AddComponent<orvo::RestartButton>();
    restart->_RestartLevel();
    restart->_RestartLevel();
    EXPECT_EQ(controller->loads, 1);
    // The count is already used up at this point, so canRestart is false before and after. What
    // matters is that only the return of the object makes the next call load again.
    object->SetActive(false);
    EXPECT_FALSE(restart->canRestart);
    restart->_RestartLevel();
    EXPECT_EQ(controller->loads, 1);
    object->SetActive(true);
    restart->_RestartLevel();
    EXPECT_EQ(controller->loads, 2);
}

TEST_F(WidgetsTest, AnAnimatedButtonSquashesWhileHeld) {
    SceneObject* object = Child("Button", *MakeCanvas("Canvas"), {300, 120});
    // The scale is set before AnimatedButton is added, because the component takes its resting
    // scale from the object at that moment. With a rest of 2 the pressed scale comes out as 1.9.
    object->transform().SetLocalScale(glm::vec3(2));
    object->AddComponent<engine::ui::Image>();
    object->AddComponent<engine::ui::Button>();
    auto* animated = object->AddComponent<orvo::AnimatedButton>();
    EXPECT_EQ(animated->initScale, glm::vec3(2));
    EXPECT_EQ(animated->pressedScale, glm::vec3(1.9f));
    const glm::vec2 middle(540, 960);
    engine::ui::EventSystem::PointerDown(0, middle);
    // At 0.05 s the scale must lie strictly between the two ends, which rules out a jump. By 0.15
    // s it has arrived.
    runtime().RunFor(0.05);
    const float midway = object->transform().localScale().x;
    EXPECT_LT(midway, 2);
    EXPECT_GT(midway, 1.9f);
    runtime().RunFor(0.1);
    EXPECT_FLOAT_EQ(object->transform().localScale().x, 1.9f);
    engine::ui::EventSystem::PointerUp(0, {10, 10});  // lifted off the button: it still comes back
    runtime().RunFor(0.15);
    EXPECT_FLOAT_EQ(object->transform().localScale().x, 2);
}

// ---- canvases ----

TEST_F(WidgetsTest, ACanvasOfAnotherSceneDrawsWithTheUICamera) {
    SceneObject* cameraObject = SceneObject::Create("UI Camera");
    // The tagged camera is complete before the canvas component is added. The checks run straight
    // after that with no frame between, so a camera created later would not be there to be picked
    // up.
    cameraObject->SetTag(orvo::CameraSystem::UI_CAMERA_TAG);
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    SceneObject* canvasObject = MakeCanvas("Level Canvas");
    auto* other = canvasObject->AddComponent<orvo::NonMainSceneCanvas>();
    engine::ui::Canvas* canvas = canvasObject->GetComponent<engine::ui::Canvas>();
    EXPECT_EQ(other->canvas(), canvas);
    EXPECT_EQ(canvas->renderMode(), engine::ui::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas->camera(), camera);
    EXPECT_EQ(canvas->planeDistance(), orvo::WindowSystem::PLANE_DISTANCE);
}

TEST_F(WidgetsTest, TheStaticCanvasFindsItsSafeAreaPanelOnceAndKeepsIt) {
    // The scope stays open for the whole test, so the canvas is set up by the explicit
    // ForceInitialize and not by the scope's end.
    engine::World::BuildScope build;
    SceneObject* root = MakeCanvas("StaticMainCanvas");
    root->AddComponent<engine::ui::CanvasGroup>();
    SceneObject* inactive = Child("Spare", *root);
    // The spare also has a fitter and comes first among the children. Being inactive, it has to be
    // passed over in favour of the second one.
    inactive->AddComponent<engine::ui::SafeAreaFitter>();
    inactive->SetActive(false);
    SceneObject* safe = Child("SafeArea", *root);
    safe->AddComponent<engine::ui::SafeAreaFitter>();
    auto* canvas = root->AddComponent<orvo::StaticMainCanvas>();
    canvas->ForceInitialize();
    EXPECT_EQ(root->GetComponent<engine::ui::Canvas>()->planeDistance(), orvo::WindowSystem::PLANE_DISTANCE);
    EXPECT_EQ(canvas->SafeAreaRectTransform(), &RectOf(*safe));
    // Active and first in order, the spare would now win a new search, so an unchanged answer
    // proves that the first result was stored.
    inactive->SetActive(true);
    inactive->transform().SetAsFirstSibling();
    EXPECT_EQ(canvas->SafeAreaRectTransform(), &RectOf(*safe)) << "kept once found";
}

}  // namespace
