// Canvases drawn through a camera: placed in front of it, hit through its projection.
#include <array>
#include <cmath>

#include "UiTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasCamera.h"
#include "engine/ui/CanvasCameraLink.h"
#include "engine/ui/EventSystem.h"
#include "support/WorldTest.h"

using namespace engine::ui;
using ui_test::MakeButton;
using ui_test::MakeCanvas;

namespace {

using CameraCanvasTest = testing_support::WorldTest;
// TestCamera takes its aspect ratio from this size and the tests compare canvas corners with it,
// so it has to agree with the screen the fixture provides.
constexpr glm::vec2 kScreen{1080, 1920};
constexpr glm::vec2 kCentre{540, 960};

// Looks along +z from `eye`; orthographic with a half-height of `orthoSize`, or perspective with a
// vertical field of view of `fovDegrees`. A component, so its destruction can be observed.
class TestCamera : public engine::Component, public CanvasCamera {
public:
    glm::vec3 eye{0, 0, -10};
    bool orthographic = true;
    float orthoSize = 5;
    float fovDegrees = 60;

    // Half the width and height, in world units, of what the camera sees at `depth` in front of
    // the eye. Orthographic with size 5 gives 2.8125 by 5 at any depth, since 5 * 1080 / 1920 =
    // 2.8125. Perspective at 60 degrees and depth 100 gives about 32.5 by 57.7, as 100 * tan(30) =
    // 57.7. At depth 0 the perspective extent is zero, and WorldToScreenPoint divides by it.
    glm::vec2 HalfExtent(float depth) const {
        float halfHeight = orthographic ? orthoSize : depth * std::tan(glm::radians(fovDegrees / 2));
        return {halfHeight * kScreen.x / kScreen.y, halfHeight};
    }
    // Turns the offset from the eye into a fraction of the half extent, then into pixels around
    // the centre. With the default orthographic view, an offset of 2.8125 in x lands at 540 + 540
    // = 1080, the right edge. The returned z is the distance from the eye in world units, not
    // pixels.
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const override {
        glm::vec3 v = world - eye;
        glm::vec2 half = HalfExtent(v.z);
        glm::vec2 screen = kCentre + glm::vec2(v.x, v.y) / half * kCentre;
        return {screen.x, screen.y, v.z};
    }
    // Inverse of WorldToScreenPoint. The caller passes the depth in screen.z, because in
    // perspective the same pixel stands for a different x and y at each distance.
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const override {
        glm::vec2 half = HalfExtent(screen.z);
        glm::vec2 xy = (glm::vec2(screen) - kCentre) / kCentre * half;
        return eye + glm::vec3(xy, screen.z);
    }
};

TestCamera* MakeCamera(bool orthographic) {
    auto* camera = engine::SceneObject::Create("Camera")->AddComponent<TestCamera>();
    camera->orthographic = orthographic;
    return camera;
}

void ExpectNear(glm::vec3 a, glm::vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

// Runs the same checks for both projections, building a fresh camera and canvas in each pass.
TEST_F(CameraCanvasTest, ScreenSpaceCameraCanvasStandsAtItsPlaneDistance) {
    for (bool orthographic : {true, false}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        TestCamera* camera = MakeCamera(orthographic);
        Canvas* canvas = MakeCanvas("Canvas");
        canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
        canvas->SetPlaneDistance(100);
        canvas->SetWorldCamera(camera);

        // The corners are read without running a frame, so the three settings above have to take
        // effect by themselves.
        std::array<glm::vec3, 4> c;
        canvas->rectTransform()->GetWorldCorners(c);
        glm::vec2 half = camera->HalfExtent(100);
        // The eye is at z = -10, so a plane distance of 100 puts the canvas at z = 90.
        ExpectNear(c[0], {-half.x, -half.y, 90});
        ExpectNear(c[2], {half.x, half.y, 90});
        // The size stays 1080 by 1920 although the orthographic view is just 10 world units high,
        // so the canvas has to carry the difference in its scale.
        EXPECT_EQ(canvas->rectTransform()->size(), kScreen);  // still screen pixels in canvas units
        // Its corners are the screen's corners.
        ExpectNear(camera->WorldToScreenPoint(c[2]), {kScreen.x, kScreen.y, 100});

        int clicks = 0;
        MakeButton("Button", canvas->transform(), {200, 0}, {100, 100}, &clicks);
        // The button is centred 200 to the right and is 100 wide, so it spans 150 to 250 from the
        // centre: 220 is on it, and the 260 tested below is past its edge.
        EventSystem::PointerDown(0, kCentre + glm::vec2(220, 10));
        EventSystem::PointerUp(0, kCentre + glm::vec2(220, 10));
        EXPECT_EQ(clicks, 1);
        EXPECT_FALSE(EventSystem::IsPointerOverUI(kCentre + glm::vec2(260, 0)));
        // Raycast reports the distance from the camera, 100, and not the world z of 90.
        EXPECT_NEAR(EventSystem::Raycast(kCentre + glm::vec2(200, 0)).depth, 100, 1e-2f);

        // The camera moves: the canvas follows it on the next frame.
        camera->eye = {5, 0, -10};
        // Writing the `eye` field notifies nobody, so the canvas can notice the move only when it
        // looks at the camera again during a frame. Canvas and camera shift together, which leaves
        // the button on the same pixels.
        runtime().RunFrames(1);
        ExpectNear(canvas->transform().position(), {5, 0, 90});
        EXPECT_TRUE(EventSystem::IsPointerOverUI(kCentre + glm::vec2(220, 10)));

        // Both go before the next pass, or this pass's button would still lie under the same
        // pixels.
        engine::DestroyImmediate(&canvas->sceneObject());
        engine::DestroyImmediate(&camera->sceneObject());
    }
}

TEST_F(CameraCanvasTest, WorldSpaceCanvasIsHitThroughItsCamera) {
    TestCamera* camera = MakeCamera(false);
    camera->eye = {0, 0, 0};
    Canvas* canvas = MakeCanvas("Sign");
    canvas->SetRenderMode(RenderMode::WorldSpace);
    RectTransform& root = *canvas->rectTransform();
    root.SetSizeDelta({200, 100});
    root.SetLocalScale(glm::vec3(0.01f));  // two by one world units
    root.SetPosition({0, 0, 50});
    int clicks = 0;
    MakeButton("Button", canvas->transform(), {0, 0}, {200, 100}, &clicks);

    // Without a camera a world canvas cannot be pointed at.
    EXPECT_FALSE(EventSystem::IsPointerOverUI(kCentre));
    canvas->SetWorldCamera(camera);
    runtime().RunFrames(1);
    EXPECT_EQ(root.size(), glm::vec2(200, 100));  // not driven to the screen
    // The sign's right edge is at x = 1. At depth 50 the view is about 16.24 units wide on either
    // side, so 0.9 maps to about pixel 570 and 1.1 to about 577, on either side of the edge at
    // about 573.
    glm::vec3 edge = camera->WorldToScreenPoint({0.9f, 0, 50});
    EXPECT_TRUE(EventSystem::IsPointerOverUI(glm::vec2(edge)));
    glm::vec3 beyond = camera->WorldToScreenPoint({1.1f, 0, 50});
    EXPECT_FALSE(EventSystem::IsPointerOverUI(glm::vec2(beyond)));

    // Behind the camera it is not hit.
    root.SetPosition({0, 0, -50});
    // The sign's centre still projects to the screen's centre here, because a zero offset stays
    // zero whatever the sign of the depth. The miss therefore has to come from the depth being
    // negative.
    EXPECT_FALSE(EventSystem::IsPointerOverUI(kCentre));
}

// The orders are chosen against the expected result: 100 for the camera canvas and -5 for the
// overlay. If sorting order alone decided, the click would go to the wrong button.
TEST_F(CameraCanvasTest, OverlayDrawsAboveCameraCanvasesWhateverTheirOrder) {
    TestCamera* camera = MakeCamera(true);
    Canvas* cameraCanvas = MakeCanvas("CameraCanvas", 100);
    cameraCanvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    cameraCanvas->SetWorldCamera(camera);
    Canvas* overlay = MakeCanvas("Overlay", -5);
    int inCamera = 0, inOverlay = 0;
    MakeButton("InCamera", cameraCanvas->transform(), {0, 0}, {100, 100}, &inCamera);
    MakeButton("InOverlay", overlay->transform(), {0, 0}, {100, 100}, &inOverlay);
    EventSystem::PointerDown(0, kCentre);
    EventSystem::PointerUp(0, kCentre);
    EXPECT_EQ(inOverlay, 1);
    EXPECT_EQ(inCamera, 0);
}

TEST_F(CameraCanvasTest, DestroyedCameraIsForgottenAndTheCanvasCoversTheScreenAgain) {
    TestCamera* camera = MakeCamera(true);
    Canvas* canvas = MakeCanvas("Canvas");
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    EXPECT_EQ(canvas->worldCamera(), camera);
    engine::DestroyImmediate(&camera->sceneObject());
    // The pointer reads as null at once, before a frame runs. Going back to screen coordinates,
    // with corners in pixels at z = 0, is checked after one frame.
    EXPECT_EQ(canvas->worldCamera(), nullptr);
    runtime().RunFrames(1);
    std::array<glm::vec3, 4> c;
    canvas->rectTransform()->GetWorldCorners(c);
    ExpectNear(c[0], {0, 0, 0});
    ExpectNear(c[2], {kScreen.x, kScreen.y, 0});
}

// A camera that knows nothing of canvases, only the two conversions.
class PlainCamera : public engine::Component {
public:
    // Two pixels per world unit around the screen's centre, with z doubled as well: (1, 2, 3)
    // becomes (542, 964, 6). The other conversion undoes exactly this.
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const { return world * 2.0f + glm::vec3(kCentre, 0); }
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const { return (screen - glm::vec3(kCentre, 0)) / 2.0f; }
};

TEST_F(CameraCanvasTest, AnyCameraComponentCanBeLinkedToCanvases) {
    auto* camera = engine::SceneObject::Create("Camera")->AddComponent<PlainCamera>();
    CanvasCamera* link = LinkCamera(*camera);
    // The pointers themselves are compared, so a second call has to return the existing link and
    // not an equal new one.
    EXPECT_EQ(LinkCamera(*camera), link);  // one link per camera
    ExpectNear(link->WorldToScreenPoint({1, 2, 3}), camera->WorldToScreenPoint({1, 2, 3}));
    ExpectNear(link->ScreenToWorldPoint({1, 2, 3}), camera->ScreenToWorldPoint({1, 2, 3}));

    Canvas* canvas = MakeCanvas("Canvas");
    canvas->SetRenderMode(RenderMode::WorldSpace);
    canvas->SetWorldCamera(link);
    canvas->transform().SetPosition({0, 0, 0});  // which this camera shows at the screen's centre
    MakeButton("Button", canvas->transform(), {0, 0}, {100, 100}, nullptr);
    // One world unit is two pixels: the 100-unit button spans 200 pixels.
    EXPECT_TRUE(EventSystem::IsPointerOverUI(kCentre + glm::vec2(90, 0)));
    EXPECT_FALSE(EventSystem::IsPointerOverUI(kCentre + glm::vec2(110, 0)));

    // The canvas was given the link, not the camera, yet destroying the camera's object has to
    // clear it. The canvas is then in world space without a camera and cannot be hit.
    engine::DestroyImmediate(&camera->sceneObject());
    EXPECT_EQ(canvas->worldCamera(), nullptr);
    EXPECT_FALSE(EventSystem::IsPointerOverUI(kCentre));
}

TEST_F(CameraCanvasTest, EngineCameraLooksDownOnItsCanvas) {
    for (bool orthographic : {true, false}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        auto* camera = engine::SceneObject::Create("UICamera")->AddComponent<engine::Camera>();
        camera->SetOrthographic(orthographic);
        camera->transform().SetPosition({3, 10, 1});
        // Turning 90 degrees about x points the view along -y. From (3, 10, 1) a plane distance of
        // 10 therefore puts the canvas at (3, 0, 1).
        camera->transform().SetEulerAngles({90, 0, 0});  // looking straight down
        Canvas* canvas = MakeCanvas("Canvas");
        canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
        canvas->SetPlaneDistance(10);
        canvas->SetWorldCamera(camera);
        EXPECT_EQ(canvas->camera(), camera);

        std::array<glm::vec3, 4> c;
        canvas->rectTransform()->GetWorldCorners(c);
        ExpectNear(canvas->transform().position(), {3, 0, 1});
        ExpectNear(camera->WorldToScreenPoint(c[0]), {0, 0, 10});
        ExpectNear(camera->WorldToScreenPoint(c[2]), {kScreen.x, kScreen.y, 10});
        // A quaternion and its negation describe the same rotation, so the absolute value of the
        // dot product is compared: 1 means the canvas is turned exactly like the camera.
        EXPECT_NEAR(std::abs(glm::dot(canvas->transform().rotation(), camera->transform().rotation())), 1, 1e-5f);

        int clicks = 0;
        MakeButton("Button", canvas->transform(), {200, 0}, {100, 100}, &clicks);
        EventSystem::PointerDown(0, kCentre + glm::vec2(220, -30));
        EventSystem::PointerUp(0, kCentre + glm::vec2(220, -30));
        EXPECT_EQ(clicks, 1);
        EXPECT_NEAR(EventSystem::Raycast(kCentre + glm::vec2(200, 0)).depth, 10, 1e-3f);

        // The camera goes first here, so that the canvas outlives it and both of its camera
        // getters can be seen to return null.
        engine::DestroyImmediate(&camera->sceneObject());
        EXPECT_EQ(canvas->camera(), nullptr);
        EXPECT_EQ(canvas->worldCamera(), nullptr);
        engine::DestroyImmediate(&canvas->sceneObject());
    }
}

}  // namespace
