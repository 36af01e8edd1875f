// Hand tutorials from the tutorial system: one visible tutorial per kind, the object pool, the
// first touch that hides them (and the touches that do not), and each kind's animation timings.
#include "framework/tutorial/TutorialSystem.h"

#include <gtest/gtest.h>

#include <vector>

#include "TutorialTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/ObjectPool.h"
#include "framework/core/EventManager.h"
#include "framework/core/Orvo.h"
#include "framework/levels/LevelLoadedEvent.h"
#include "framework/levels/LevelUnloadedEvent.h"
#include "framework/tutorial/TutorialAppearingCompletedEvent.h"
#include "framework/windows/IWindowExtentions.h"
#include "support/WorldTest.h"

namespace {

using tutorial_test::MakeTemplate;
using tutorial_test::PointerDown;

// Counts the completed-appearing events for as long as it lives. The event manager is given this
// object's address, so copying is deleted: a copy would skip the registering constructor yet still
// run the destructor that unregisters.
struct AppearingCounter {
    int count = 0;
    AppearingCounter() { orvo::EventManager::RegisterHandler<&AppearingCounter::On>(this); }
    ~AppearingCounter() { orvo::EventManager::UnregisterHandler<&AppearingCounter::On>(this); }
    AppearingCounter(const AppearingCounter&) = delete;
    AppearingCounter& operator=(const AppearingCounter&) = delete;
    void On(const orvo::TutorialAppearingCompletedEvent&) { ++count; }
};

class TutorialSystemTest : public testing_support::WorldTest {
protected:
    // The slide template heads the list, and the pool test relies on that when it takes front() as
    // the slide's template.
    void SetUp() override {
        WorldTest::SetUp();
        safeArea = tutorial_test::MakeStaticCanvas();
        tutorials = orvo::Orvo::GetSystem<orvo::TutorialSystem>();
        tutorials->handTutorialPrefabs = {
            MakeTemplate<orvo::SlideHandTutorial>("Slide"), MakeTemplate<orvo::TapHandTutorial>("Tap"),
            MakeTemplate<orvo::SwipeHandTutorial>("Swipe"), MakeTemplate<orvo::EightSlideHandTutorial>("Eight"),
            MakeTemplate<orvo::InfoTutorial>("Info")};
        runtime().RunFrames(1);
    }

    // Shown and stepped until it is visible (its canvas then starts to fade in).
    template <class T>
    T* ShowVisible() {
        T* tutorial = tutorials->ForceGet<T>();
        // EXPECT with a return by hand, because the ASSERT macros can't be used in a function that
        // returns a value. Callers check for null themselves.
        EXPECT_NE(tutorial, nullptr);
        if (!tutorial) return nullptr;
        orvo::Show(tutorial);
        EXPECT_TRUE(runtime().RunUntil([&] { return tutorial->IsVisible(); }, 5));
        return tutorial;
    }
    // Stepped until the canvas has faded in and the first pass has begun.
    template <class T>
    void RunUntilPassing(T& tutorial) {
        ASSERT_TRUE(runtime().RunUntil([&] { return tutorial.CurrentPass().IsActive(); }, 5));
    }
    // Seconds of game time until the pass playing now has ended.
    double PassSeconds(const engine::tween::Sequence& pass) {
        // Measured from now, not from the start of the pass, and in whole frames; callers
        // therefore allow a difference of two frames.
        const double start = engine::Time::time();
        EXPECT_TRUE(runtime().RunUntil([&] { return !pass.IsActive(); }, 10));
        return engine::Time::time() - start;
    }
    // Both halves matter: the pool must count the object as returned, and the object must be
    // switched off.
    bool BackInPool(const orvo::BaseHandTutorial& tutorial) {
        return !engine::ObjectPool::IsSpawned(&tutorial.sceneObject()) && !tutorial.sceneObject().activeSelf();
    }

    engine::ui::RectTransform* safeArea = nullptr;
    orvo::TutorialSystem* tutorials = nullptr;
};

TEST_F(TutorialSystemTest, OneVisibleTutorialPerKindAndANewOneFromThePoolAfterItHid) {
    auto* slide = ShowVisible<orvo::SlideHandTutorial>();
    ASSERT_NE(slide, nullptr);
    EXPECT_EQ(tutorials->ForceGet<orvo::SlideHandTutorial>(), slide);
    EXPECT_EQ(&slide->transform().parent()->sceneObject(), &safeArea->sceneObject()) << "under the safe area";
    EXPECT_EQ(tutorials->HandTutorials().size(), 1u);
    const engine::Template& slideTemplate = tutorials->handTutorialPrefabs.front();

    PointerDown();
    ASSERT_TRUE(runtime().RunUntil([&] { return BackInPool(*slide); }, 5));
    EXPECT_EQ(engine::ObjectPool::FreeCount(slideTemplate), 1);

    auto* again = tutorials->ForceGet<orvo::SlideHandTutorial>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(engine::ObjectPool::FreeCount(slideTemplate), 0) << "taken from the pool";
    EXPECT_TRUE(engine::ObjectPool::IsSpawned(&again->sceneObject()));
    // A pooled tutorial must come out as if new: not visible, canvas at alpha 0 and tap ring at
    // scale 0, although it was shown before.
    EXPECT_FALSE(again->IsVisible());
    EXPECT_FLOAT_EQ(again->CanvasGroup()->alpha(), 0);
    EXPECT_FLOAT_EQ(again->tapRectTransform->localScale().x, 0);
    EXPECT_EQ(&again->transform().parent()->sceneObject(), &safeArea->sceneObject());
}

TEST_F(TutorialSystemTest, ATouchDuringTheShowIsIgnoredAndTheFirstTouchAfterItHidesIt) {
    AppearingCounter appeared;
    auto* tap = tutorials->ForceGet<orvo::TapHandTutorial>();
    ASSERT_NE(tap, nullptr);
    orvo::Show(tap);
    ASSERT_TRUE(tap->IsAppearing());
    // If this early touch were stored, the tutorial would start to hide as soon as it turned
    // visible, which the IsDisappearing check below would catch.
    PointerDown();
    ASSERT_TRUE(runtime().RunUntil([&] { return tap->IsVisible(); }, 5));
    EXPECT_FALSE(tap->IsDisappearing()) << "the touch before it was visible stays unanswered";
    EXPECT_EQ(appeared.count, 1);
    // Two frames put the alpha strictly between 0 and 1, which the two asserts below confirm
    // before the touch is sent.
    runtime().RunFrames(2);
    // Still fading in: the first touch now hides it all the same.
    ASSERT_LT(tap->CanvasGroup()->alpha(), 1);
    ASSERT_GT(tap->CanvasGroup()->alpha(), 0);
    PointerDown();
    EXPECT_TRUE(tap->IsDisappearing());
    ASSERT_TRUE(runtime().RunUntil([&] { return BackInPool(*tap); }, 5));
    EXPECT_FALSE(tap->IsVisible());
    EXPECT_FALSE(tap->CurrentPass().IsActive()) << "no pass starts once the fade-in was cut short";
    EXPECT_EQ(appeared.count, 1);
}

TEST_F(TutorialSystemTest, WithAStepOfOneSecondTheFirstTapPassLastsTwoPointFourSeconds) {
    auto* tap = ShowVisible<orvo::TapHandTutorial>();
    ASSERT_NE(tap, nullptr);
    ASSERT_FLOAT_EQ(tap->duration, 1);
    RunUntilPassing(*tap);
    const engine::tween::Sequence first = tap->CurrentPass();
    // The 2.4 s are 0.15 + 1 up to the press, 1 more up to the release at 2.15, and 0.25 for the
    // fade-out.
    EXPECT_NEAR(first.Duration(), 2.4f, 1e-4f);
    // 1.15 s is exactly 69 frames of 1/60 s. Stopping half a frame short keeps the check off a
    // frame boundary, where rounding could decide whether another frame runs.
    const double frame = 1.0 / 60;
    // Pressed at 0.15 + 1 s, the ring not yet grown.
    runtime().RunFor(1.15 - frame / 2);
    EXPECT_NEAR(tap->handRectTransform->localScale().x, 0.8f, 0.01f);
    EXPECT_NEAR(tap->tapRectTransform->localScale().x, 0, 0.01f);
    // Released at 2.15 s, the ring grown since 1.95 s; then the hand fades out.
    runtime().RunFor(1.0);
    EXPECT_NEAR(tap->handRectTransform->localScale().x, 1, 0.01f);
    EXPECT_NEAR(tap->tapRectTransform->localScale().x, 1, 1e-4f);
    EXPECT_NEAR(PassSeconds(first) + 2.15, 2.4, 2 * frame);
    EXPECT_NEAR(tap->handImage->color().a, 0, 1e-4f);
    // Every later pass waits the half-second pause first.
    const engine::tween::Sequence second = tap->CurrentPass();
    ASSERT_TRUE(second.IsActive());
    EXPECT_NEAR(second.Duration(), 2.9f, 1e-4f);
    EXPECT_NEAR(PassSeconds(second), 2.9, 2 * frame);
}

TEST_F(TutorialSystemTest, TheTapHandStandsWhereItsTargetIsAtEveryPass) {
    engine::Camera* camera = tutorial_test::MakeMainCamera();
    glm::vec3 room{2, 0, -3};
    auto* tap = tutorials->ForceGet<orvo::TapHandTutorial>();
    ASSERT_NE(tap, nullptr);
    // The target is a function that reads room by reference, so assigning to room later moves the
    // target without touching the tutorial. It is set before Show, so the first pass already has
    // it.
    tap->targetWorldPoint = [&room] { return std::optional<glm::vec3>(room); };
    orvo::Show(tap);
    RunUntilPassing(*tap);
    runtime().RunFrames(1);
    const auto onScreen = [&] { return glm::vec2(camera->WorldToScreenPoint(room)); };
    EXPECT_NEAR(glm::distance(glm::vec2(tap->handPanel->position()), onScreen()), 0, 1e-3f);
    // The room moves (it left the tray): the next pass finds it where it is now.
    room = {-1, 0, 2};
    const engine::tween::Sequence first = tap->CurrentPass();
    PassSeconds(first);
    // The second pass opens with the half-second pause, so 0.6 s gets past it to where the hand
    // has been placed again.
    runtime().RunFor(0.6);
    EXPECT_NEAR(glm::distance(glm::vec2(tap->handPanel->position()), onScreen()), 0, 1e-3f);
}

TEST_F(TutorialSystemTest, TheSlideHandPressesInTheTraySlidesOntoTheHouseAndStartsOver) {
    engine::Camera* camera = tutorial_test::MakeMainCamera();
    auto* slide = ShowVisible<orvo::SlideHandTutorial>();
    ASSERT_NE(slide, nullptr);
    RunUntilPassing(*slide);
    const auto screen = [&](glm::vec3 world) { return glm::vec2(camera->WorldToScreenPoint(world)); };
    const auto panelAt = [&] { return glm::vec2(slide->handPanel->position()); };
    const engine::tween::Sequence pass = slide->CurrentPass();
    // The argument false leaves the looping out and asks for one round: 0.15 + 2 + 0.5 + 2 + 0.25
    // = 4.9 s.
    EXPECT_NEAR(pass.Duration(false), 0.15f + 2 + 0.5f + 2 + 0.25f, 1e-4f);
    EXPECT_NEAR(glm::distance(panelAt(), screen(orvo::SlideHandTutorial::START_WORLD_POINT)), 0, 1e-3f);
    runtime().RunFor(0.15 + 2 + 0.5 + 0.05);
    EXPECT_NEAR(glm::distance(panelAt(), screen(orvo::SlideHandTutorial::END_WORLD_POINT)), 0, 1e-3f);
    // It loops: the same sequence plays on, back at the tray at every start.
    runtime().RunFor(2.2 + 0.1);
    // 2.7 s and 2.3 s have been run, 5.0 in all, which is 0.1 s into the second round of 4.9 s.
    // The handle is still active because the loop needs no new sequence.
    EXPECT_TRUE(pass.IsActive());
    EXPECT_NEAR(glm::distance(panelAt(), screen(orvo::SlideHandTutorial::START_WORLD_POINT)), 0, 1e-3f);
}

TEST_F(TutorialSystemTest, TheSwipeHandSwingsRightThenLeftAndOnFromThere) {
    auto* swipe = tutorials->ForceGet<orvo::SwipeHandTutorial>();
    ASSERT_NE(swipe, nullptr);
    // Set before Show so that the first pass is built with it: 0.25 + 0.5 = 0.75 s, then 1.0 s for
    // the second, two swings of 0.5 s.
    swipe->duration = 0.5f;
    orvo::Show(swipe);
    RunUntilPassing(*swipe);
    const engine::tween::Sequence first = swipe->CurrentPass();
    EXPECT_NEAR(first.Duration(), 0.25f + 0.5f, 1e-4f);
    PassSeconds(first);
    EXPECT_EQ(swipe->handRectTransform->anchoredPosition(), swipe->leftTo);
    EXPECT_NEAR(swipe->handImage->color().a, 1, 1e-4f);
    const engine::tween::Sequence second = swipe->CurrentPass();
    EXPECT_NEAR(second.Duration(), 1.0f, 1e-4f);
    // Just past the middle of the second pass the hand has reached the right end and may have
    // started back, hence the tolerance of 2 units.
    runtime().RunFor(0.5 + 0.01);
    EXPECT_NEAR(glm::distance(swipe->handRectTransform->anchoredPosition(), swipe->rightTo), 0, 2.0f);
}

TEST_F(TutorialSystemTest, TheEightSlideHandPlaysItsClipAtOneClipSecondPerStep) {
    auto* eight = tutorials->ForceGet<orvo::EightSlideHandTutorial>();
    ASSERT_NE(eight, nullptr);
    eight->duration = 0.5f;
    orvo::Show(eight);
    engine::ui::Animator* animator = eight->Animator();
    ASSERT_NE(animator, nullptr);
    ASSERT_TRUE(runtime().RunUntil([&] { return animator->IsPlaying(); }, 5));
    EXPECT_EQ(animator->PlayingTrigger(), "Hand");
    // A step of 0.5 s for one clip second means speed 1 / 0.5 = 2.
    EXPECT_FLOAT_EQ(animator->speed(), 2);
    EXPECT_FLOAT_EQ(eight->handImage->color().a, 1);
    // At speed 2, 0.125 s of game time is 0.25 s of the clip, where the template's key is (50,
    // 50). It is also 7.5 frames, so the sample falls near the key and not on it; hence the wide
    // tolerance.
    runtime().RunFor(0.125);
    EXPECT_NEAR(glm::distance(eight->handRectTransform->anchoredPosition(), glm::vec2(50, 50)), 0, 8.0f);
    PointerDown();
    ASSERT_TRUE(runtime().RunUntil([&] { return BackInPool(*eight); }, 5));
    // The object will be reused, so a running clip, the doubled speed or a shifted hand must not
    // survive into its next showing.
    EXPECT_FALSE(animator->IsPlaying()) << "back to its defaults";
    EXPECT_FLOAT_EQ(animator->speed(), 1);
    EXPECT_EQ(eight->handRectTransform->anchoredPosition(), glm::vec2(0, 0));
}

TEST_F(TutorialSystemTest, TheInfoTutorialOnlyFadesInAndOut) {
    auto* info = ShowVisible<orvo::InfoTutorial>();
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(runtime().RunUntil([&] { return info->CanvasGroup()->alpha() >= 1; }, 1));
    EXPECT_EQ(info->handRectTransform->localScale(), glm::vec3(1));
    PointerDown();
    ASSERT_TRUE(runtime().RunUntil([&] { return BackInPool(*info); }, 5));
    EXPECT_FLOAT_EQ(info->CanvasGroup()->alpha(), 0);
}

TEST_F(TutorialSystemTest, TouchesCountBetweenALevelLoadedAndALevelUnloaded) {
    auto* slide = ShowVisible<orvo::SlideHandTutorial>();
    ASSERT_NE(slide, nullptr);
    // No level load is sent before this: touches count from the start, as the tests above show,
    // and stop counting at an unload.
    orvo::LevelUnloadedEvent::Create().Send();
    PointerDown();
    EXPECT_FALSE(slide->IsDisappearing()) << "no level: the touch is not the player's";
    orvo::LevelLoadedEvent::Create(nullptr).Send();
    PointerDown();
    EXPECT_TRUE(slide->IsDisappearing());
    // A further touch while it hides (the next level loaded meanwhile) leaves the hide to end.
    orvo::LevelLoadedEvent::Create(nullptr).Send();
    // Hiding is already under way, so this touch must neither restart it nor stop it; the tutorial
    // still gets back to the pool.
    PointerDown();
    ASSERT_TRUE(runtime().RunUntil([&] { return BackInPool(*slide); }, 5));
}

TEST_F(TutorialSystemTest, HideHidesTheVisibleTutorialOfThatKind) {
    auto* swipe = ShowVisible<orvo::SwipeHandTutorial>();
    ASSERT_NE(swipe, nullptr);
    tutorials->Hide<orvo::SwipeHandTutorial>();
    EXPECT_TRUE(swipe->IsDisappearing());
    ASSERT_TRUE(runtime().RunUntil([&] { return BackInPool(*swipe); }, 5));
}

TEST_F(TutorialSystemTest, AKindWithoutATemplateIsAnErrorAndNoTutorial) {
    tutorials->handTutorialPrefabs.clear();
    // Made before the call, since the capture must be in place when the error is logged.
    engine::LogCapture log;
    EXPECT_EQ(tutorials->ForceGet<orvo::TapHandTutorial>(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, orvo::TutorialSystem::MISSING_PREFAB_ERROR));
}

}  // namespace
