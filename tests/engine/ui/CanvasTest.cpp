/*
 * Checks how a canvas sizes and scales its root rectangle from the screen size, and how nested or
 * wrongly set up canvases behave. Screen changes are made by writing to Application::Facts; the
 * canvas picks them up on the next frame or when its reference resolution is set. Results are read
 * mainly as world corners, which for an overlay canvas are screen pixels, while the rectangle's
 * size is in canvas units, pixels divided by the scale factor.
 */
#include "engine/ui/Canvas.h"

#include <array>
#include <stdexcept>

#include "UiTestSupport.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "support/WorldTest.h"

using namespace engine::ui;
using ui_test::MakeCanvas;
using ui_test::MakeRect;

namespace {

using CanvasTest = testing_support::WorldTest;

// Corner 0 is the minimum and corner 2 the maximum. These two settle an unrotated rectangle; z is
// not compared.
void ExpectCorners(const RectTransform& rt, glm::vec2 min, glm::vec2 max) {
    std::array<glm::vec3, 4> c;
    rt.GetWorldCorners(c);
    EXPECT_NEAR(c[0].x, min.x, 1e-2f);
    EXPECT_NEAR(c[0].y, min.y, 1e-2f);
    EXPECT_NEAR(c[2].x, max.x, 1e-2f);
    EXPECT_NEAR(c[2].y, max.y, 1e-2f);
}

TEST_F(CanvasTest, OverlayCanvasCoversTheScreenAndFollowsItsSize) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform& root = *canvas->rectTransform();
    ExpectCorners(root, {0, 0}, {1080, 1920});

    RectTransform& topRight = RectOf(*engine::SceneObject::Create<RectTransform>("TopRight", &root));
    // Anchor and pivot both sit in the top right corner, so the offset is measured from there. On
    // the turned 1920 by 1080 screen the maximum is (1920 - 10, 1080 - 10) = (1910, 1070), and the
    // minimum lies 100 less on both axes.
    topRight.SetAnchors({1, 1}, {1, 1});
    topRight.SetPivot({1, 1});
    topRight.SetSizeDelta({100, 100});
    topRight.SetAnchoredPosition({-10, -10});
    RectTransform& fill = RectOf(*engine::SceneObject::Create<RectTransform>("Fill", &root));
    fill.SetAnchors({0, 0}, {1, 1});
    // With stretched anchors the size delta is added to the parent's size, so zero means exactly
    // as large as the canvas.
    fill.SetSizeDelta({0, 0});

    // The device turns: the canvas follows on the next frame.
    engine::Application::Facts().screenWidth = 1920;
    engine::Application::Facts().screenHeight = 1080;
    runtime().RunFrames(1);
    ExpectCorners(root, {0, 0}, {1920, 1080});
    ExpectCorners(fill, {0, 0}, {1920, 1080});
    ExpectCorners(topRight, {1810, 970}, {1910, 1070});
    EXPECT_EQ(topRight.anchoredPosition(), glm::vec2(-10, -10));
}

TEST_F(CanvasTest, ScaleFactorAndReferenceResolution) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform& root = *canvas->rectTransform();
    canvas->SetScaleFactor(2);
    EXPECT_EQ(root.size(), glm::vec2(540, 960));
    ExpectCorners(root, {0, 0}, {1080, 1920});

    struct Case {
        glm::vec2 screen;
        float match;
        float factor;
    };
    // Match 0 goes by width and 1 by height. In the third case the width factor is 2 and the
    // height factor 0.5; the expected 1 is their geometric blend, where a plain average would give
    // 1.25. In the last case both are 2, so the match makes no difference.
    const Case cases[] = {
        {{540, 960}, 0, 0.5f},   // half the reference width
        {{1080, 960}, 1, 0.5f},  // matched on height
        {{2160, 960}, 0.5f, 1},  // twice as wide, half as high: the blend is 1
        {{2160, 3840}, 0.3f, 2},
    };
    for (const Case& c : cases) {
        engine::Application::Facts().screenWidth = static_cast<int>(c.screen.x);
        engine::Application::Facts().screenHeight = static_cast<int>(c.screen.y);
        // No frame runs after the screen change, so this call itself has to recompute the factor.
        canvas->SetReferenceResolution({1080, 1920}, c.match);
        EXPECT_NEAR(canvas->scaleFactor(), c.factor, 1e-5f) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(root.size().x, c.screen.x / c.factor, 1e-2f);
        ExpectCorners(root, {0, 0}, c.screen);
    }
    // Back to the factor of 2 set at the start, which the reference resolution overrode without
    // erasing it.
    canvas->ClearReferenceResolution();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2);
}

TEST_F(CanvasTest, BadSettingsAreRefused) {
    Canvas* canvas = MakeCanvas("Canvas");
    EXPECT_THROW(canvas->SetScaleFactor(0), std::invalid_argument);
    EXPECT_THROW(canvas->SetScaleFactor(-1), std::invalid_argument);
    EXPECT_THROW(canvas->SetPlaneDistance(0), std::invalid_argument);
    EXPECT_THROW(canvas->SetReferenceResolution({0, 100}, 0), std::invalid_argument);
    EXPECT_THROW(canvas->SetReferenceResolution({100, 100}, 1.5f), std::invalid_argument);
    // A refused value leaves the default factor of 1 in place.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1);
}

TEST_F(CanvasTest, NestedCanvasDoesNotDriveItsRectangle) {
    Canvas* canvas = MakeCanvas("Canvas");
    engine::SceneObject* inner = MakeRect("Inner", canvas->transform(), {100, 0}, {200, 300});
    auto* nested = inner->AddComponent<Canvas>();
    runtime().RunFrames(1);
    // Until it overrides sorting, a nested canvas sorts with its root. Its rectangle keeps the
    // size and position it was given, even after a frame.
    EXPECT_FALSE(nested->isRootCanvas());
    EXPECT_EQ(nested->rootCanvas(), canvas);
    EXPECT_EQ(nested->sortingCanvas(), canvas);
    nested->SetOverrideSorting(true);
    EXPECT_EQ(nested->sortingCanvas(), nested);
    EXPECT_EQ(RectOf(*inner).size(), glm::vec2(200, 300));
    EXPECT_EQ(RectOf(*inner).anchoredPosition(), glm::vec2(100, 0));
}

TEST_F(CanvasTest, CanvasWithoutRectangleIsAnError) {
    // Capturing has to start before the component is added, because the error is expected right
    // then, with no frame run.
    engine::LogCapture log;
    engine::SceneObject* plain = engine::SceneObject::Create("Plain");
    plain->AddComponent<Canvas>();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Canvas on Plain needs a RectTransform; it is not drawn"));
}

}  // namespace
