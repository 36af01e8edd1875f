/*
 * Checks that a panel's anchors are kept at the safe part of the screen, as fractions of the
 * screen's width and height. The tests write screen size and safe area into the application's
 * facts, put a fitter on a full-stretch panel, and read the anchors after creation or after one
 * frame. They also cover switching each axis off, input that cannot be turned into anchors, and an
 * object without a rectangle. The facts are read again on later frames, so a test must run a frame
 * between changing them and checking.
 */
#include "engine/ui/SafeAreaFitter.h"

#include <array>

#include "UiTestSupport.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "support/WorldTest.h"

using namespace engine::ui;
using ui_test::MakeCanvas;

namespace {

using SafeAreaFitterTest = testing_support::WorldTest;

// The zero size delta matters: it makes the panel's rectangle equal to its anchor span, so the
// world corners can be compared directly with the safe area's pixels.
RectTransform& MakeSafePanel(Canvas* canvas) {
    engine::SceneObject* panel = engine::SceneObject::Create<RectTransform>("SafeArea", &canvas->transform());
    RectOf(*panel).SetAnchors({0, 0}, {1, 1});
    RectOf(*panel).SetSizeDelta({0, 0});
    panel->AddComponent<SafeAreaFitter>();
    return RectOf(*panel);
}

// Anchors are fractions, so the tolerance is much tighter than for pixels: a millionth of a
// 1920-pixel side is about 0.002 pixels.
void ExpectAnchors(const RectTransform& rt, glm::vec2 min, glm::vec2 max) {
    EXPECT_NEAR(rt.anchorMin().x, min.x, 1e-6f);
    EXPECT_NEAR(rt.anchorMin().y, min.y, 1e-6f);
    EXPECT_NEAR(rt.anchorMax().x, max.x, 1e-6f);
    EXPECT_NEAR(rt.anchorMax().y, max.y, 1e-6f);
}

TEST_F(SafeAreaFitterTest, AnchorsFollowTheSafeAreaWhenCreatedAndWhenItChanges) {
    // A notch of 120 pixels at the top and a 60-pixel bar at the bottom.
    engine::Application::Facts().safeArea = {0, 60, 1080, 1740};
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform& safe = MakeSafePanel(canvas);
    // No frame has run yet, so this shows that adding the component already fits the panel. The
    // area starts at 60 and is 1740 high, so its top edge is 1800 and the anchors run from 60 /
    // 1920 = 0.03125 to 1800 / 1920 = 0.9375.
    ExpectAnchors(safe, {0, 60.0f / 1920}, {1, 1800.0f / 1920});
    std::array<glm::vec3, 4> corners;
    safe.GetWorldCorners(corners);
    EXPECT_NEAR(corners[0].y, 60, 1e-2f);
    EXPECT_NEAR(corners[2].y, 1800, 1e-2f);

    // Turned on its side: the notch is now on the left.
    engine::Application::Facts().screenWidth = 1920;
    engine::Application::Facts().screenHeight = 1080;
    engine::Application::Facts().safeArea = {120, 0, 1740, 1080};
    // Screen size and safe area change together before the frame runs, so the fractions are taken
    // from one matching set. The right edge is 120 + 1740 = 1860 of 1920.
    runtime().RunFrames(1);
    ExpectAnchors(safe, {120.0f / 1920, 0}, {1860.0f / 1920, 1});
    safe.GetWorldCorners(corners);
    EXPECT_NEAR(corners[0].x, 120, 1e-2f);
    EXPECT_NEAR(corners[2].x, 1860, 1e-2f);
}

TEST_F(SafeAreaFitterTest, SwitchedOffAxisSpansTheWholeScreen) {
    engine::Application::Facts().safeArea = {30, 60, 1020, 1740};
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform& safe = MakeSafePanel(canvas);
    auto* fitter = safe.sceneObject().GetComponent<SafeAreaFitter>();
    fitter->SetConformX(false);
    runtime().RunFrames(1);
    ExpectAnchors(safe, {0, 60.0f / 1920}, {1, 1800.0f / 1920});
    // Turning the axis on again must bring back the inset of 30, though its anchors were 0 and 1
    // in between; the right edge is 30 + 1020 = 1050 of 1080.
    fitter->SetConformX(true);
    fitter->SetConformY(false);
    runtime().RunFrames(1);
    ExpectAnchors(safe, {30.0f / 1080, 0}, {1050.0f / 1080, 1});
}

TEST_F(SafeAreaFitterTest, ImpossibleInputLeavesTheAnchorsAlone) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform& rt = RectOf(*engine::SceneObject::Create<RectTransform>("Panel", &canvas->transform()));
    rt.SetAnchors({0.1f, 0.1f}, {0.9f, 0.9f});
    // A width of zero leaves nothing to divide by. In the next call the area starts left of the
    // screen, which would put an anchor below zero. Both are refused as a whole, and the valid
    // axis is not applied on its own.
    EXPECT_FALSE(SafeAreaFitter::Fit(rt, {0, 0, 100, 100}, {0, 1920}));
    EXPECT_FALSE(SafeAreaFitter::Fit(rt, {-10, 0, 100, 100}, {1080, 1920}));
    ExpectAnchors(rt, {0.1f, 0.1f}, {0.9f, 0.9f});
    // The same area is accepted once the horizontal axis is switched off, since the negative x
    // then plays no part.
    EXPECT_TRUE(SafeAreaFitter::Fit(rt, {-10, 0, 100, 100}, {1080, 1920}, false, true));
}

// A notch of 120 at the top, a bar of 60 at the bottom and rounded corners of 30 at the sides, on
// the 1080 × 1920 screen, with each pair of switches.
TEST_F(SafeAreaFitterTest, NotchAnchorsWithEachConformSwitch) {
    const struct {
        bool conformX, conformY;
        glm::vec2 min, max;
    } cases[] = {
        {true, true, {30.0f / 1080, 60.0f / 1920}, {1050.0f / 1080, 1800.0f / 1920}},
        {false, true, {0, 60.0f / 1920}, {1, 1800.0f / 1920}},
        {true, false, {30.0f / 1080, 0}, {1050.0f / 1080, 1}},
        {false, false, {0, 0}, {1, 1}},
    };
    engine::Application::Facts().safeArea = {30, 60, 1020, 1740};
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform& safe = MakeSafePanel(canvas);
    auto* fitter = safe.sceneObject().GetComponent<SafeAreaFitter>();
    // One fitter goes through all the rows, so each starts from the anchors the previous one left.
    // A switch that failed to undo the earlier fit would show up here.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "conform x " << c.conformX << ", y " << c.conformY);
        fitter->SetConformX(c.conformX);
        fitter->SetConformY(c.conformY);
        runtime().RunFrames(1);
        ExpectAnchors(safe, c.min, c.max);
    }
}

// A screen of no pixels (a window being made, a phone between orientations) leaves the anchors
// as they were, whatever the switches; the first real size after it applies again.
TEST_F(SafeAreaFitterTest, ZeroSizeScreenKeepsTheAnchorsUntilTheScreenComesBack) {
    engine::Application::Facts().safeArea = {0, 60, 1080, 1740};
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform& safe = MakeSafePanel(canvas);
    auto* fitter = safe.sceneObject().GetComponent<SafeAreaFitter>();
    const glm::vec2 fittedMin{0, 60.0f / 1920}, fittedMax{1, 1800.0f / 1920};
    ExpectAnchors(safe, fittedMin, fittedMax);
    // The pair with both switches off is the telling one: on a real screen it would give (0, 0) to
    // (1, 1), yet here the fitted anchors must stay, so the size has to be checked even when no
    // axis conforms.
    for (bool conformX : {true, false})
        for (bool conformY : {true, false}) {
            SCOPED_TRACE(testing::Message() << "conform x " << conformX << ", y " << conformY);
            fitter->SetConformX(conformX);
            fitter->SetConformY(conformY);
            engine::Application::Facts().screenWidth = 0;
            engine::Application::Facts().screenHeight = 0;
            engine::Application::Facts().safeArea = {0, 0, 0, 0};
            runtime().RunFrames(1);
            ExpectAnchors(safe, fittedMin, fittedMax);
        }
    // The screen comes back turned on its side, the notch now on the left.
    fitter->SetConformX(true);
    // The loop ends with both switches off, so they are turned on again before the new size
    // arrives.
    fitter->SetConformY(true);
    engine::Application::Facts().screenWidth = 1920;
    engine::Application::Facts().screenHeight = 1080;
    // The area reaches the right edge, 120 + 1800 = 1920, so only the left anchor is moved in, to
    // 0.0625.
    engine::Application::Facts().safeArea = {120, 0, 1800, 1080};
    runtime().RunFrames(1);
    ExpectAnchors(safe, {120.0f / 1920, 0}, {1, 1});
}

TEST_F(SafeAreaFitterTest, PlainTransformIsAnErrorAndTheFitterGoes) {
    // The capture has to exist before the component is added, because the error is expected during
    // that call. The removal is only checked after a frame.
    engine::LogCapture log;
    engine::SceneObject* plain = engine::SceneObject::Create("Plain");
    plain->AddComponent<SafeAreaFitter>();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Cannot apply safe area - no RectTransform found on Plain"));
    runtime().RunFrames(1);
    EXPECT_EQ(plain->GetComponent<SafeAreaFitter>(), nullptr);
}

}  // namespace
