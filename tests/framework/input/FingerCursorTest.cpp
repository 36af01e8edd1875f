// The finger cursor: it follows the primary finger in its parent's rectangle, shrinks on the
// frame the finger goes down and grows back when it goes up (a tap inside one frame is the press
// only), and is switched on and off.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Application.h"
#include "engine/input/Gestures.h"
#include "engine/input/ScriptedFingerSource.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/input/FingerCursor.h"
#include "framework/input/FingerCursorController.h"
#include "support/WorldTest.h"

namespace {

using engine::SceneObject;
using engine::ui::RectTransform;

// The cast is unchecked, so this is only for objects created with Create<RectTransform>, as each
// object in the fixture is.
RectTransform& RectOf(SceneObject& object) { return static_cast<RectTransform&>(object.transform()); }

// Anchors on opposite corners with a zero size delta make the rectangle equal to its parent's.
// Layer and cursor object thus both take the canvas size, which is what the controller is expected
// to measure.
SceneObject* FullScreen(const char* name, engine::Transform& parent) {
    SceneObject* object = SceneObject::Create<RectTransform>(name, &parent);
    RectOf(*object).SetAnchors({0, 0}, {1, 1});
    RectOf(*object).SetSizeDelta({0, 0});
    return object;
}

class FingerCursorTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The fixture shares the source with the gesture service, so a test can go on scripting
        // fingers after handing it over.
        fingers = std::make_shared<engine::ScriptedFingerSource>();
        engine::Gestures::SetSource(fingers);
        // The scope stays open until SetUp returns, so the image, the cursor and the controller
        // are all attached before it closes, whatever order they are added in.
        engine::World::BuildScope build;
        // A canvas of 540 × 960 units over the 1080 × 1920 test screen.
        SceneObject* canvas = SceneObject::Create<RectTransform>("Canvas");
        canvas->AddComponent<engine::ui::Canvas>()->SetScaleFactor(2);
        SceneObject* layer = FullScreen("FingerCursor", canvas->transform());
        SceneObject* cursorObject = FullScreen("Cursor", layer->transform());
        SceneObject* finger = SceneObject::Create<RectTransform>("Finger", &cursorObject->transform());
        // Both anchors sit in the parent's lower left corner, so the anchored position counts from
        // there and can be compared directly with a finger position in canvas units.
        RectOf(*finger).SetAnchors({0, 0}, {0, 0});
        RectOf(*finger).SetSizeDelta({40, 80});
        // A resting scale other than 1 shows that the cursor takes its default from the object:
        // pressed must be 1.5 times PRESSED_SCALE, and released must be 1.5 again, not 1.
        finger->transform().SetLocalScale(glm::vec3(1.5f));
        image = finger->AddComponent<engine::ui::Image>();
        cursor = cursorObject->AddComponent<orvo::FingerCursor>();
        controller = layer->AddComponent<orvo::FingerCursorController>();
    }
    void TearDown() override {
        // The gesture service is reached through static calls, so the script is taken out here,
        // before the world goes, and does not stay behind as the source.
        engine::Gestures::SetSource(nullptr);
        WorldTest::TearDown();
    }
    glm::vec2 Anchored() const { return image->rectTransform()->anchoredPosition(); }
    float Scale() const { return image->transform().localScale().x; }

    std::shared_ptr<engine::ScriptedFingerSource> fingers;
    engine::ui::Image* image = nullptr;
    orvo::FingerCursor* cursor = nullptr;
    orvo::FingerCursorController* controller = nullptr;
};

TEST_F(FingerCursorTest, FindsItsPartsAndTakesTheSizeOfTheCursorsParent) {
    runtime().RunFrames(1);
    EXPECT_EQ(controller->cursor.Get(), cursor);
    EXPECT_EQ(cursor->image.Get(), image);
    EXPECT_EQ(cursor->rectTransform.Get(), &cursor->transform());
    EXPECT_EQ(cursor->defaultScale, glm::vec3(1.5f));
    // The 1080 × 1920 screen divided by the scale factor 2.
    EXPECT_EQ(controller->size, glm::vec2(540, 960));
}

TEST_F(FingerCursorTest, AtTheTopRightCornerTheCursorStandsAtSize) {
    const glm::vec2 screen(engine::Application::screenWidth(), engine::Application::screenHeight());
    // A quarter of the screen is (270, 480) pixels, which at scale factor 2 is (135, 240) canvas
    // units, a quarter of the controller's size.
    fingers->Press(0, screen / 4.0f);
    runtime().RunFrames(1);
    EXPECT_EQ(Anchored(), controller->size / 4.0f);
    fingers->MoveTo(0, screen);
    runtime().RunFrames(1);
    EXPECT_EQ(Anchored(), controller->size);
}

TEST_F(FingerCursorTest, ShrinksWhilePressedAndGrowsBackOnRelease) {
    fingers->Press(0, {300, 300});
    runtime().RunFrames(1);
    // The frame before delivers the press and this stretch lets the scale change finish. The
    // comparison allows only rounding error, so a cursor still on its way would fail.
    runtime().RunFor(0.15);
    EXPECT_FLOAT_EQ(Scale(), 1.5f * orvo::FingerCursor::PRESSED_SCALE);
    fingers->Release(0);
    runtime().RunFrames(1);
    runtime().RunFor(0.15);
    EXPECT_FLOAT_EQ(Scale(), 1.5f);
}

TEST_F(FingerCursorTest, APressAndReleaseInOneFrameIsThePressOnly) {
    // A duration of 0 puts press and release into one frame. The assertions below check that the
    // gesture service really reports both flags on one finger, since otherwise the test would
    // prove nothing about that case.
    fingers->Tap(0, {300, 300}, 0);
    runtime().RunFrames(1);
    const auto& seen = engine::Gestures::fingers();
    ASSERT_EQ(seen.size(), 1u);
    ASSERT_TRUE(seen.front().down && seen.front().up);
    // Twice the time the other test gives a change, so a grow-back that started late would show as
    // well.
    runtime().RunFor(0.3);
    EXPECT_FLOAT_EQ(Scale(), 1.5f * orvo::FingerCursor::PRESSED_SCALE) << "the release was not seen";
}

// Two separate switches are told apart here. SetActive turns only the image on and off, while the
// Editor_ call toggles the active flag of the cursor's object. DeInitialize is called with both
// switched on again, so the hidden picture at the end is its own doing.
TEST_F(FingerCursorTest, SwitchedOffThePictureHidesAndTheObjectStays) {
    runtime().RunFrames(1);
    controller->SetActive(false);
    EXPECT_FALSE(image->enabled());
    EXPECT_TRUE(cursor->sceneObject().activeSelf());
    controller->SetActive(true);
    EXPECT_TRUE(image->enabled());
    controller->Editor_OpenOrCloseFingerCursor();
    EXPECT_FALSE(cursor->sceneObject().activeSelf());
    controller->Editor_OpenOrCloseFingerCursor();
    EXPECT_TRUE(cursor->sceneObject().activeSelf());
    controller->DeInitialize();
    EXPECT_FALSE(image->enabled());
}

}  // namespace
