// The window base: the two-phase show and hide routines, their flags and hooks, nested windows,
// the blocker and windows that hide themselves at start.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "framework/windows/IWindowExtentions.h"
#include "framework/windows/WindowTestSupport.h"
#include "support/WorldTest.h"

namespace {

using window_test::CountOf;
using window_test::IndexOf;
using window_test::Journal;
using window_test::MakeWindow;
using window_test::ProbeWindow;

// The journal is shared by the tests in the process and the windows append to it. It is emptied
// before each test, otherwise an exact count such as one "Menu.Initialize" would include entries
// of earlier tests.
class BaseWindowTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Journal().clear();
    }
};

// No frame runs here: the parts are in place as soon as MakeWindow returns. Calling
// ForceInitialize again must be harmless, since the hook is allowed to run once per window.
TEST_F(BaseWindowTest, CreationCachesThePartsOnce) {
    ProbeWindow* window = MakeWindow("Menu");
    EXPECT_TRUE(window->IsInitialized());
    EXPECT_NE(window->CanvasGroup(), nullptr);
    EXPECT_NE(window->Canvas(), nullptr);
    EXPECT_EQ(window->RectTransform(), &window->transform());
    window->ForceInitialize();
    window->ForceInitialize();
    EXPECT_EQ(CountOf("Menu.Initialize"), 1);
    EXPECT_FALSE(window->IsVisible());
}

TEST_F(BaseWindowTest, AppearRunsItsFirstStepInsideTheCallAndEndsVisible) {
    ProbeWindow* window = MakeWindow("Menu");
    // Turned off beforehand so that the true read after Appear is known to be the show's own
    // doing.
    window->CanvasGroup()->SetBlocksRaycasts(false);
    window->Appear();
    EXPECT_TRUE(window->IsAppearing());
    EXPECT_EQ(CountOf("Menu.OnPreAppear"), 1);
    EXPECT_TRUE(window->CanvasGroup()->blocksRaycasts());
    EXPECT_EQ(CountOf("Menu.AppearProgress"), 0);  // after one frame

    // A default show takes two frames: the first runs the progress step, and the second finds it
    // finished, sets the visible flag and clears the appearing one. Many of the waits below count
    // on this.
    runtime().RunFrames(1);
    EXPECT_EQ(CountOf("Menu.AppearProgress"), 1);
    EXPECT_FALSE(window->IsVisible());
    runtime().RunFrames(1);
    EXPECT_TRUE(window->IsVisible());
    EXPECT_FALSE(window->IsAppearing());
    // The whole journal is compared, so an extra hook, a repeated one or a changed order fails
    // here even if the flags are right.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Menu.Initialize", "Menu.OnPreAppear", "Menu.AppearProgress",
                                                   "Menu.OnAppearingComplete"}));
}

// A show already under way makes a further Appear do nothing. The refusal ends with the routine,
// and because the journal is not cleared in between, the later call brings the count to 2.
TEST_F(BaseWindowTest, TwoAppearCallsMakeOneShowRoutine) {
    ProbeWindow* window = MakeWindow("Menu");
    window->Appear();
    window->Appear();
    runtime().RunFrames(5);
    EXPECT_EQ(CountOf("Menu.OnPreAppear"), 1);
    EXPECT_EQ(CountOf("Menu.AppearProgress"), 1);
    EXPECT_EQ(CountOf("Menu.OnAppearingComplete"), 1);
    // Once it has finished, a new Appear starts a new routine.
    window->Appear();
    EXPECT_EQ(CountOf("Menu.OnPreAppear"), 2);
}

// Show and hide are separate routines and neither cancels the other, so both flags can be up at
// once. Visibility is written by each at its own end, which means that the one finishing last
// decides it: here the hide.
TEST_F(BaseWindowTest, AppearDuringAHideRunsBothEachSettingItsOwnFlags) {
    ProbeWindow* window = MakeWindow("Menu");
    window->Appear();
    runtime().RunFrames(2);
    ASSERT_TRUE(window->IsVisible());

    // Four frames of hiding outlast the two-frame show, so the overlap has a middle to look at:
    // the show is over after frame 2 and the hide by frame 5.
    window->disappearFrames = 4;
    window->Disappear();
    window->Appear();
    EXPECT_TRUE(window->IsDisappearing());
    EXPECT_TRUE(window->IsAppearing());
    EXPECT_EQ(CountOf("Menu.OnPreDisappear"), 1);
    // The count is 2 because the opening show of this test is in the journal as well.
    EXPECT_EQ(CountOf("Menu.OnPreAppear"), 2);

    // The show ends first and sets only its own flags; the hide goes on.
    runtime().RunFrames(2);
    EXPECT_FALSE(window->IsAppearing());
    EXPECT_TRUE(window->IsDisappearing());
    EXPECT_TRUE(window->IsVisible());

    // The hide ends later and clears visibility at its own end.
    runtime().RunFrames(3);
    EXPECT_FALSE(window->IsDisappearing());
    EXPECT_FALSE(window->IsVisible());
    EXPECT_LT(IndexOf("Menu.OnAppearingComplete"), IndexOf("Menu.OnDisappearingComplete"));
    // The hide was not asked to deactivate, so the object stays active although the window is no
    // longer visible.
    EXPECT_TRUE(window->sceneObject().activeSelf());
}

// The mirror of the case above: the hide ends after two frames and the four-frame show goes on, so
// the window ends up visible. The repeated Disappear is refused while the first is running, just
// as a repeated Appear is.
TEST_F(BaseWindowTest, HideDuringAShowDoesNotStopTheShow) {
    ProbeWindow* window = MakeWindow("Menu");
    window->appearFrames = 4;
    window->Appear();
    window->Disappear();
    window->Disappear();
    EXPECT_EQ(CountOf("Menu.OnPreDisappear"), 1);
    runtime().RunFrames(2);
    EXPECT_FALSE(window->IsDisappearing());
    EXPECT_FALSE(window->IsVisible());
    EXPECT_TRUE(window->IsAppearing());
    runtime().RunFrames(3);
    EXPECT_TRUE(window->IsVisible());
    EXPECT_EQ(CountOf("Menu.OnAppearingComplete"), 1);
}

TEST_F(BaseWindowTest, HideWithDeactivationEndsWithTheObjectInactive) {
    ProbeWindow* window = MakeWindow("Menu");
    window->Appear();
    runtime().RunFrames(2);
    // The third argument asks for deactivation at the end of the hide; the two before it are left
    // unset. Touches are cut off within the call, but the visible flag and the object's active
    // state change only when the routine ends.
    window->Disappear(std::nullopt, std::nullopt, true);
    EXPECT_TRUE(window->IsDisappearing());
    EXPECT_FALSE(window->CanvasGroup()->blocksRaycasts());
    EXPECT_TRUE(window->IsVisible());  // only the end of the hide clears it
    runtime().RunFrames(2);
    EXPECT_FALSE(window->IsVisible());
    EXPECT_FALSE(window->IsDisappearing());
    EXPECT_FALSE(window->sceneObject().activeSelf());
    EXPECT_FALSE(window->CanvasGroup()->blocksRaycasts());

    // Showing activates the object again.
    window->Appear();
    EXPECT_TRUE(window->sceneObject().activeSelf());
    runtime().RunFrames(2);
    EXPECT_TRUE(window->IsVisible());
}

TEST_F(BaseWindowTest, ShowLeavesAlphaAndInteractableAlone) {
    // Both values are set away from their usual state first, so a show that reset them would be
    // noticed. Fading and enabling are left to whoever owns the window.
    ProbeWindow* window = MakeWindow("Menu");
    window->CanvasGroup()->SetAlpha(0.25f);
    window->SetInteractible(false);
    window->Appear();
    runtime().RunFrames(2);
    EXPECT_FLOAT_EQ(window->CanvasGroup()->alpha(), 0.25f);
    EXPECT_FALSE(window->CanvasGroup()->interactable());
    // Without an argument the call means true.
    window->SetInteractible();
    EXPECT_TRUE(window->CanvasGroup()->interactable());
}

TEST_F(BaseWindowTest, TheBlockerIsSwitchedOffAtTheEndOfEveryShow) {
    ProbeWindow* window = MakeWindow("Menu");
    // The blocker is an ordinary child object with no window component, so it does not join the
    // nested windows that a show would wait for.
    engine::SceneObject* blocker =
        engine::SceneObject::Create<engine::ui::RectTransform>("Blocker", &window->transform());
    window->blocker = blocker;
    // Switched on by hand, because what is tested is that the end of a show switches it off,
    // whoever turned it on.
    window->SetActiveBlocker(true);
    window->Appear();
    runtime().RunFrames(1);
    EXPECT_TRUE(blocker->activeSelf());  // still busy
    runtime().RunFrames(1);
    EXPECT_FALSE(blocker->activeSelf());

    window->SetActiveBlocker(true);
    window->Disappear();
    // Three frames are more than a default hide needs, so the blocker is looked at after the hide
    // is over and not in the middle of it.
    runtime().RunFrames(3);
    EXPECT_TRUE(blocker->activeSelf());  // hiding leaves it as it is
    window->Appear();
    runtime().RunFrames(2);
    EXPECT_FALSE(blocker->activeSelf());
}

TEST_F(BaseWindowTest, WithoutABlockerSetActiveBlockerDoesNothing) {
    // The blocker field is left unset. Both the direct call and the end of the show, which would
    // switch a blocker off, have to accept that.
    ProbeWindow* window = MakeWindow("Menu");
    window->SetActiveBlocker(true);
    window->Appear();
    runtime().RunFrames(2);
    EXPECT_TRUE(window->IsVisible());
}

TEST_F(BaseWindowTest, AWindowNotActiveAtStartHidesItselfAndDeactivates) {
    // The last argument makes the window one that is not active at start. It begins hiding during
    // its creation, after Initialize has run, and takes the same two frames as a hide that was
    // asked for, with its hooks included.
    ProbeWindow* window = MakeWindow("Menu", nullptr, false);
    EXPECT_TRUE(window->IsDisappearing());
    EXPECT_EQ(CountOf("Menu.OnPreDisappear"), 1);
    EXPECT_LT(IndexOf("Menu.Initialize"), IndexOf("Menu.OnPreDisappear"));
    runtime().RunFrames(2);
    EXPECT_FALSE(window->IsDisappearing());
    EXPECT_FALSE(window->IsVisible());
    EXPECT_FALSE(window->sceneObject().activeSelf());
    EXPECT_EQ(CountOf("Menu.OnDisappearingComplete"), 1);

    window->Appear();
    runtime().RunFrames(2);
    EXPECT_TRUE(window->IsVisible());
    EXPECT_TRUE(window->sceneObject().activeSelf());
}

// The order in the vectors counts: a window comes before those below it. The holder is no window
// itself, but the search goes on through it, so the grandchild is listed for both ancestors.
TEST_F(BaseWindowTest, NestedWindowsAreEveryWindowBelowAtAnyDepthInactiveOnesIncluded) {
    ProbeWindow *parent, *child, *grandchild;
    {
        engine::World::BuildScope build;
        parent = MakeWindow("Parent");
        child = MakeWindow("Child", &parent->transform());
        engine::SceneObject* holder =
            engine::SceneObject::Create<engine::ui::RectTransform>("Holder", &child->transform());
        grandchild = MakeWindow("Grandchild", &holder->transform());
        grandchild->sceneObject().SetActive(false);
        // A second window component on the parent's own object shares its rectangle: not nested.
        parent->sceneObject().AddComponent<window_test::OtherWindow>();
    }
    EXPECT_EQ(parent->Windows(), (std::vector<orvo::IWindow*>{child, grandchild}));
    EXPECT_EQ(child->Windows(), (std::vector<orvo::IWindow*>{grandchild}));
    EXPECT_TRUE(grandchild->Windows().empty());
}

TEST_F(BaseWindowTest, NestedWindowsShowWithTheParentWhichWaitsForThem) {
    ProbeWindow *parent, *child, *grandchild;
    {
        engine::World::BuildScope build;
        parent = MakeWindow("Parent");
        child = MakeWindow("Child", &parent->transform());
        grandchild = MakeWindow("Grandchild", &child->transform());
    }
    grandchild->sceneObject().SetActive(false);
    // Five animation frames make the grandchild the slowest: it is visible after frame 6, the
    // child after frame 7 and the parent after frame 8.
    grandchild->appearFrames = 5;

    // The call spreads downwards at once. All three windows are appearing before any frame has
    // run, and the inactive grandchild has been activated on the way.
    parent->Appear(0.5f, 2.0f);
    EXPECT_TRUE(parent->IsAppearing());
    EXPECT_TRUE(child->IsAppearing());
    EXPECT_TRUE(grandchild->IsAppearing());
    EXPECT_TRUE(grandchild->sceneObject().activeSelf());  // showing activates it
    // The grandchild is nested in both: the child's second Appear on it is refused.
    EXPECT_EQ(CountOf("Grandchild.OnPreAppear"), 1);

    // Parent and child wait for the grandchild's longer animation.
    runtime().RunFrames(3);
    // The parent's own animation was over after one step, so what keeps it appearing is the wait
    // for the windows below.
    EXPECT_EQ(CountOf("Parent.AppearProgress"), 1);
    EXPECT_FALSE(child->IsVisible());
    EXPECT_FALSE(parent->IsVisible());
    EXPECT_TRUE(parent->IsAppearing());
    runtime().RunFrames(3);
    EXPECT_TRUE(grandchild->IsVisible());
    // Each level sees the one below it finished on the next frame.
    runtime().RunFrames(1);
    EXPECT_TRUE(child->IsVisible());
    EXPECT_FALSE(parent->IsVisible());
    runtime().RunFrames(1);
    EXPECT_TRUE(parent->IsVisible());
    EXPECT_LT(IndexOf("Grandchild.OnAppearingComplete"), IndexOf("Child.OnAppearingComplete"));
    EXPECT_LT(IndexOf("Grandchild.OnAppearingComplete"), IndexOf("Parent.OnAppearingComplete"));
}

TEST_F(BaseWindowTest, NestedWindowsHideWithTheParentWithoutDeactivation) {
    ProbeWindow *parent, *child;
    {
        engine::World::BuildScope build;
        parent = MakeWindow("Parent");
        child = MakeWindow("Child", &parent->transform());
    }
    parent->Appear();
    // One frame more than a lone window needs: the child is done after the second, and the parent
    // notices on the third.
    runtime().RunFrames(3);
    ASSERT_TRUE(child->IsVisible());

    child->disappearFrames = 4;
    // The request to deactivate applies to the parent alone. The child hides with it but keeps its
    // own active switch on, so showing the parent later does not find it switched off.
    parent->Disappear(std::nullopt, std::nullopt, true);
    EXPECT_TRUE(child->IsDisappearing());
    runtime().RunFrames(3);
    EXPECT_TRUE(parent->IsDisappearing());  // waits for the child
    EXPECT_TRUE(parent->sceneObject().activeSelf());
    // Six frames in total cover the child's four, its closing frame and the one in which the
    // parent notices.
    runtime().RunFrames(3);
    EXPECT_FALSE(child->IsVisible());
    EXPECT_FALSE(parent->IsVisible());
    EXPECT_TRUE(child->sceneObject().activeSelf());
    EXPECT_FALSE(parent->sceneObject().activeSelf());
}

TEST_F(BaseWindowTest, HidingAnInactiveWindowCompletesAtOnceWithoutARoutine) {
    ProbeWindow *parent, *child;
    {
        engine::World::BuildScope build;
        parent = MakeWindow("Parent");
        child = MakeWindow("Child", &parent->transform());
    }
    parent->Appear();
    runtime().RunFrames(3);
    ASSERT_TRUE(child->IsVisible());
    child->sceneObject().SetActive(false);

    // Opened just before the hide, so that only messages from the hide itself are counted. Trying
    // to start a routine on the inactive child would be the likely source of a warning.
    engine::LogCapture log;
    parent->Disappear();
    // The inactive child cannot run a routine; its hide is done inside the call.
    EXPECT_FALSE(child->IsDisappearing());
    EXPECT_FALSE(child->IsVisible());
    // The completing hook still runs, exactly once, although the animation step is skipped. Code
    // that relies on that hook therefore works for inactive windows too.
    EXPECT_EQ(CountOf("Child.OnDisappearingComplete"), 1);
    EXPECT_EQ(CountOf("Child.DisappearProgress"), 0);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
    // With the child finished inside the call, the parent needs no more than its usual two frames.
    runtime().RunFrames(2);
    EXPECT_FALSE(parent->IsVisible());
}

// Deactivation kills the routine before it can clear its own flag, so the flag has to be cleared
// another way. If it stayed up, the next Appear would be refused as a duplicate and the window
// could never show again.
TEST_F(BaseWindowTest, DeactivationDuringAShowLetsTheWindowShowAgain) {
    ProbeWindow* window = MakeWindow("Menu");
    window->appearFrames = 10;
    window->Appear();
    runtime().RunFrames(2);
    window->SetActive(false);  // the routine ends with the object
    EXPECT_FALSE(window->IsAppearing());
    window->Appear();
    EXPECT_EQ(CountOf("Menu.OnPreAppear"), 2);
    // Twelve frames cover the ten of the animation and the closing one.
    runtime().RunFrames(12);
    EXPECT_TRUE(window->IsVisible());
}

TEST_F(BaseWindowTest, ExtentionsShowAndHideAWindowAndIgnoreNone) {
    ProbeWindow* window = MakeWindow("Menu");
    // Both helpers take a null window and do nothing, so callers need no check of their own.
    orvo::Show(nullptr);
    orvo::Hide(nullptr);
    orvo::Show(window);
    EXPECT_TRUE(window->IsAppearing());
    runtime().RunFrames(2);
    orvo::Hide(window);
    EXPECT_TRUE(window->IsDisappearing());
    runtime().RunFrames(2);
    EXPECT_FALSE(window->IsVisible());
    EXPECT_TRUE(window->sceneObject().activeSelf());  // Hide never deactivates
}

}  // namespace
