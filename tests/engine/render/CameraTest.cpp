// Cameras: screen, viewport and world conversions for both projections, rays from screen points
// onto colliders, the matrices the renderer draws with, and the depth-ordered camera list.
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "engine/core/Application.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "support/WorldTest.h"

using namespace engine;

namespace {

// Checks the camera's conversions between screen, viewport and world space by sending points
// through cameras built from a CameraSpec and comparing the results with each other, with
// positions worked out by hand, with the matrices and with physics raycasts. In all three spaces z
// is the distance in front of the camera, not a normalized depth. MakeCamera puts a camera into
// the current world, and the loops destroy it again before the next spec. Expected pixels rest on
// a 1080 by 1920 screen unless a test restarts with another size. The last tests cover refused
// settings and the order of the camera list.
struct CameraSpec {
    const char* what;
    bool orthographic;
    glm::vec3 position;
    glm::vec3 euler;
    // The orthographic flag decides the meaning: half the view height in world units, or the
    // vertical angle in degrees.
    float size;  // orthographic size or field of view
    // Fractions of the screen as x, y, width and height, counted from the bottom left; the default
    // covers the whole screen.
    Rect rect{0, 0, 1, 1};
};

// Builds the object, places it and adds a camera set up from the spec. The camera lives and dies
// with its object, so callers remove it by destroying the object and must not use the pointer
// afterwards.
Camera* MakeCamera(const CameraSpec& spec, const std::string& tag = "Untagged") {
    SceneObject* object = SceneObject::Create(spec.what);
    object->SetTag(tag);
    object->transform().SetPosition(spec.position);
    object->transform().SetEulerAngles(spec.euler);
    Camera* camera = object->AddComponent<Camera>();
    camera->SetOrthographic(spec.orthographic);
    if (spec.orthographic)
        camera->SetOrthographicSize(spec.size);
    else
        camera->SetFieldOfView(spec.size);
    camera->SetRect(spec.rect);
    return camera;
}

// The plain cameras give easy numbers. The tilted ones with a partial rectangle are there to
// expose swapped axes, a lost offset or a size taken from the full screen.
const std::vector<CameraSpec> kCameras = {
    {"orthographic, looking down", true, {0, 10, 0}, {90, 0, 0}, 5},
    {"orthographic, tilted, part of the screen", true, {3, 12, -8}, {60, 20, 0}, 7.5f, {0.25f, 0.1f, 0.5f, 0.8f}},
    {"perspective, looking ahead", false, {0, 0, 0}, {0, 0, 0}, 60},
    {"perspective, tilted and rolled, part of the screen", false, {2, 15, -12}, {50, -30, 10}, 40, {0, 0.5f, 1, 0.5f}},
};

// Compares each component with an absolute tolerance, which the caller picks to suit the unit:
// looser for pixels, tighter for world units.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

using CameraConversions = testing_support::WorldTest;

TEST_F(CameraConversions, ScreenAndWorldPointsRoundTripForBothProjections) {
    // Besides two corners and the centre, the list holds a point outside the screen, (-200, 2500):
    // conversions must extrapolate and not clamp.
    const std::vector<glm::vec3> screenPoints = {
        {0, 0, 5}, {1080, 1920, 20}, {540, 960, 1}, {123.5f, 1500, 77}, {-200, 2500, 0.5f}};
    const std::vector<glm::vec3> worldPoints = {{0, 0, 0}, {4, -1, 3}, {-7, 2, 30}, {0.5f, 0.25f, 2}};
    for (const CameraSpec& spec : kCameras) {
        SCOPED_TRACE(spec.what);
        Camera* camera = MakeCamera(spec);
        for (glm::vec3 s : screenPoints) {
            const glm::vec3 world = camera->ScreenToWorldPoint(s);
            ExpectNear(camera->WorldToScreenPoint(world), s, 1e-2f);  // a hundredth of a pixel
            // z is the distance in front of the camera, along its forward.
            EXPECT_NEAR(glm::dot(world - camera->transform().position(), camera->transform().forward()), s.z, 1e-4f);
            ExpectNear(camera->ViewportToScreenPoint(camera->ScreenToViewportPoint(s)), s, 1e-3f);
        }
        for (glm::vec3 w : worldPoints) {
            // Perspective divides x and y by the depth, so a point at or near depth 0 has no
            // screen position to convert back from. The third camera stands at the origin, which
            // makes the world point (0, 0, 0) such a case.
            if (camera->WorldToViewportPoint(w).z <= 0.1f) continue;  // behind the camera
            ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(w)), w, 1e-4f);
            ExpectNear(camera->ViewportToWorldPoint(camera->WorldToViewportPoint(w)), w, 1e-4f);
        }
        // Removes the camera together with its object, so the next spec starts without it.
        DestroyImmediate(&camera->sceneObject());
    }
}

TEST_F(CameraConversions, OrthographicSizeIsHalfTheViewHeight) {
    // Screen 1080 × 1920, looking straight down from y 10: screen up is world +z, right is +x.
    Camera* camera = MakeCamera(kCameras[0]);
    // Size 5 means 10 units over 1920 pixels, or 192 pixels per unit. The screen's centre at depth
    // 10 is therefore the ground point straight below the camera.
    ExpectNear(camera->ScreenToWorldPoint({540, 960, 10}), {0, 0, 0}, 1e-5f);
    ExpectNear(camera->ScreenToWorldPoint({540, 1920, 10}), {0, 0, 5}, 1e-5f);
    // The bottom edge lies 5 units towards -z, and depth 4 below a camera at y 10 gives y 6.
    ExpectNear(camera->ScreenToWorldPoint({540, 0, 4}), {0, 6, -5}, 1e-5f);
    // The width follows from the aspect: 540 pixels right of the centre, at 192 pixels per unit,
    // is 2.8125 units.
    ExpectNear(camera->ScreenToWorldPoint({1080, 960, 10}), {5 * 1080.0f / 1920, 0, 0}, 1e-5f);
    ExpectNear(camera->WorldToViewportPoint({0, 0, 5}), {0.5f, 1, 10}, 1e-5f);
    EXPECT_FLOAT_EQ(camera->aspect(), 1080.0f / 1920);
}

TEST_F(CameraConversions, PerspectiveFieldOfViewIsVertical) {
    // A screen twice as wide as high tells a vertical angle from a horizontal one; on a square
    // screen both would give the same numbers.
    Restart({.screenWidth = 2000, .screenHeight = 1000});
    Camera* camera = MakeCamera({"ahead", false, {0, 0, 0}, {0, 0, 0}, 90});
    // At depth 2 a 90° view is 4 units high and 8 wide.
    ExpectNear(camera->WorldToScreenPoint({0, 2, 2}), {1000, 1000, 2}, 1e-3f);
    // At depth 2 half the view is 2 units high and 4 wide, so x 4 falls on the right edge, pixel
    // 2000.
    ExpectNear(camera->WorldToScreenPoint({4, 0, 2}), {2000, 500, 2}, 1e-3f);
    // x -2 is half way from the centre to the left edge and y -1 half way to the bottom, which
    // gives 0.25 for both.
    ExpectNear(camera->WorldToViewportPoint({-2, -1, 2}), {0.25f, 0.25f, 2}, 1e-5f);
    // Turning the camera turns the view: looking along +x, the point ahead is the screen's centre.
    camera->transform().SetEulerAngles({0, 90, 0});
    ExpectNear(camera->WorldToScreenPoint({7, 0, 0}), {1000, 500, 7}, 1e-3f);
    // At depth 7 half the view is 14 units wide, so 7 units to the right is half of 1000 pixels
    // past the centre: 1500.
    ExpectNear(camera->WorldToScreenPoint({7, 0, -7}), {1500, 500, 7}, 1e-3f);  // right of +x is −z
}

TEST_F(CameraConversions, ViewportIsTheCameraRectangle) {
    Camera* camera = MakeCamera({"right half", true, {0, 0, -10}, {0, 0, 0}, 5, {0.5f, 0, 0.5f, 1}});
    const Rect pixels = camera->pixelRect();
    EXPECT_EQ(pixels, (Rect{540, 0, 540, 1920}));
    // The point ahead lands in the middle of the camera's own rectangle, 540 + 540 / 2 = 810, and
    // not in the middle of the screen.
    ExpectNear(camera->WorldToScreenPoint({0, 0, 0}), {810, 960, 10}, 1e-3f);
    ExpectNear(camera->ScreenToViewportPoint({540, 1920, 3}), {0, 1, 3}, 1e-6f);
    // The opposite direction: pixels become fractions of the screen, 960 of 1920 being 0.5.
    camera->SetPixelRect({0, 0, 1080, 960});
    EXPECT_EQ(camera->rect(), (Rect{0, 0, 1, 0.5f}));
}

TEST_F(CameraConversions, ProjectionAndViewMatricesAgreeWithTheConversions) {
    for (const CameraSpec& spec : kCameras) {
        SCOPED_TRACE(spec.what);
        Camera* camera = MakeCamera(spec);
        // The planes match the depths 0.5 and 200 used below, so two of the points lie exactly on
        // the near and the far plane.
        camera->SetClipPlanes(0.5f, 200);
        // Vectors are columns, so the right-hand matrix applies first: world to camera, then
        // camera to clip space.
        const glm::mat4 viewProjection = camera->projectionMatrix() * camera->worldToCameraMatrix();
        for (glm::vec3 s : {glm::vec3(100, 200, 0.5f), glm::vec3(900, 1700, 200), glm::vec3(540, 960, 33)}) {
            const glm::vec3 world = camera->ScreenToWorldPoint(s);
            const glm::vec4 clip = viewProjection * glm::vec4(world, 1);
            // A point in front of the camera has a positive w; without that the division below
            // would mirror the point or fail.
            ASSERT_GT(clip.w, 0);
            const glm::vec3 ndc = glm::vec3(clip) / clip.w;
            const glm::vec3 viewport = camera->WorldToViewportPoint(world);
            // Normalized coordinates run from -1 to 1 and the viewport from 0 to 1, hence half
            // plus a half. The comparison uses the viewport because the matrices know nothing of
            // the camera's place on the screen.
            EXPECT_NEAR(ndc.x * 0.5f + 0.5f, viewport.x, 1e-4f);
            EXPECT_NEAR(ndc.y * 0.5f + 0.5f, viewport.y, 1e-4f);
            // Depth follows the OpenGL convention, -1 on the near plane and 1 on the far plane.
            // The point at depth 33 is checked in x and y only.
            if (s.z == 0.5f) {
                EXPECT_NEAR(ndc.z, -1, 1e-4f);
            } else if (s.z == 200) {
                EXPECT_NEAR(ndc.z, 1, 1e-4f);
            }
        }
        const glm::mat4 identity = camera->cameraToWorldMatrix() * camera->worldToCameraMatrix();
        // glm indexes matrices by column; the first three components of each column are compared
        // with the identity.
        for (int c = 0; c < 4; ++c) ExpectNear(glm::vec3(identity[c]), glm::vec3(glm::mat4(1)[c]), 1e-5f);
        DestroyImmediate(&camera->sceneObject());
    }
}

TEST_F(CameraConversions, ScreenPointToRayHitsTheColliderUnderThePoint) {
    // Three flat board cells on layer 8 and a decoy above them on layer 9.
    std::vector<BoxCollider*> cells;
    // The centres sit at x -2, 0 and 2 and each cell is 1 wide, which leaves gaps such as the one
    // from x 0.5 to 1.5.
    for (int i = 0; i < 3; ++i) {
        SceneObject* cell = SceneObject::Create("cell" + std::to_string(i));
        cell->SetLayer(8);
        cell->transform().SetPosition({2.0f * static_cast<float>(i - 1), 0, 1});
        cells.push_back(cell->AddComponent<BoxCollider>(glm::vec3(1, 0.2f, 1)));
    }
    SceneObject* decoy = SceneObject::Create("decoy");
    decoy->SetLayer(9);
    decoy->transform().SetPosition({0, 2, 1});
    decoy->AddComponent<BoxCollider>();
    // Restricts the raycasts to the cells' layer, so the decoy on layer 9 cannot be reported as a
    // hit.
    const LayerMask board = LayerMask::FromLayer(8);

    for (const CameraSpec& spec :
         {CameraSpec{"orthographic, from above and in front", true, {0, 10, -10}, {45, 0, 0}, 6},
          CameraSpec{"perspective, from above and in front", false, {1, 9, -8}, {50, -5, 0}, 60}}) {
        SCOPED_TRACE(spec.what);
        Camera* camera = MakeCamera(spec);
        for (BoxCollider* cell : cells) {
            // The box is 0.2 high, so its top face lies 0.1 above the centre. Aiming at that face
            // lets the hit point be compared with a known position.
            const glm::vec3 top = cell->transform().position() + glm::vec3(0, 0.1f, 0);
            const glm::vec3 screen = camera->WorldToScreenPoint(top);
            const Ray ray = camera->ScreenPointToRay(screen);
            RaycastHit hit;
            ASSERT_TRUE(Physics::Raycast(ray, hit, Physics::Infinity, board));
            EXPECT_EQ(hit.collider, cell);
            ExpectNear(hit.point, top, 1e-3f);
            // The ray starts on the near plane.
            EXPECT_NEAR(camera->WorldToViewportPoint(ray.origin()).z, camera->nearClipPlane(), 1e-4f);
        }
        // Between two cells there is only ground.
        const Ray between = camera->ScreenPointToRay(camera->WorldToScreenPoint({1, 0.1f, 1}));
        RaycastHit hit;
        // The target x 1 is the middle of the gap from 0.5 to 1.5. The perspective camera also
        // stands at x 1, so its ray stays inside the gap all the way down.
        EXPECT_FALSE(Physics::Raycast(between, hit, Physics::Infinity, board));
        // Orthographic rays all run parallel to the camera's forward, whichever pixel they start
        // from; perspective rays fan out, so the check is skipped for them.
        if (spec.orthographic) ExpectNear(between.direction(), camera->transform().forward(), 1e-6f);
        DestroyImmediate(&camera->sceneObject());
    }
}

TEST_F(CameraConversions, NoScreenIsAClearError) {
    Camera* camera = MakeCamera(kCameras[0]);
    // Set after the camera exists: the size is looked up when a conversion needs it. Without a
    // width there is no usable aspect, which is reported as a logic_error, unlike the
    // invalid_argument for bad settings.
    Application::Facts().screenWidth = 0;
    EXPECT_THROW(camera->aspect(), std::logic_error);
    EXPECT_THROW(camera->ScreenToWorldPoint({0, 0, 1}), std::logic_error);
}

using CameraSettings = testing_support::WorldTest;

TEST_F(CameraSettings, RefusesValuesThatCannotProject) {
    Camera* camera = SceneObject::Create("camera")->AddComponent<Camera>();
    EXPECT_THROW(camera->SetOrthographicSize(0), std::invalid_argument);
    // Both ends of the range are excluded: at 180 degrees the tangent of the half angle has no
    // finite value, and at 0 the view has no height.
    EXPECT_THROW(camera->SetFieldOfView(180), std::invalid_argument);
    EXPECT_THROW(camera->SetFieldOfView(0), std::invalid_argument);
    EXPECT_THROW(camera->SetNearClipPlane(0), std::invalid_argument);
    EXPECT_THROW(camera->SetNearClipPlane(2000), std::invalid_argument);  // beyond the far plane
    EXPECT_THROW(camera->SetClipPlanes(1, 0.5f), std::invalid_argument);
    EXPECT_THROW(camera->SetRect({0, 0, 0, 1}), std::invalid_argument);
    // Sets the pair in one call, so the new near plane is judged against the new far plane, 3000.
    camera->SetClipPlanes(1500, 3000);
    EXPECT_EQ(camera->nearClipPlane(), 1500);
    EXPECT_EQ(camera->farClipPlane(), 3000);
    EXPECT_EQ(camera->cullingMask(), LayerMask::Everything());
    EXPECT_EQ(camera->clearFlags(), CameraClearFlags::SolidColor);
    camera->SetClearColor(colors::Black);
    EXPECT_EQ(camera->clearColor(), colors::Black);
}

TEST_F(CameraSettings, AllCamerasListsEnabledCamerasOnActiveObjectsByDepth) {
    // Asks for the list afresh at each call, so every check below sees the effect of the change
    // just before it.
    auto names = [] {
        std::vector<std::string> out;
        for (Camera* c : Camera::allCameras()) out.push_back(c->name());
        return out;
    };
    Camera* main = MakeCamera({"main", true, {0, 10, 0}, {90, 0, 0}, 5}, "MAINCamera");
    Camera* ui = MakeCamera({"ui", true, {0, 0, -10}, {0, 0, 0}, 960}, "UICamera");
    Camera* extra = MakeCamera({"extra", false, {0, 0, 0}, {0, 0, 0}, 60});
    // The main camera keeps its default depth, which must fall between -1 and 5 for the order
    // expected below.
    ui->SetDepth(5);
    extra->SetDepth(-1);
    EXPECT_EQ(names(), (std::vector<std::string>{"extra", "main", "ui"}));

    extra->SetDepth(10);
    EXPECT_EQ(names(), (std::vector<std::string>{"main", "ui", "extra"}));
    // Two separate ways out of the list: the component is disabled, or its object is inactive.
    extra->SetEnabled(false);
    ui->sceneObject().SetActive(false);
    EXPECT_EQ(names(), (std::vector<std::string>{"main"}));
    // Returning cameras go back to the place their depth gives them.
    ui->sceneObject().SetActive(true);
    extra->SetEnabled(true);
    EXPECT_EQ(names(), (std::vector<std::string>{"main", "ui", "extra"}));

    // Other code finds its cameras by tag.
    EXPECT_EQ(FindWithTag("MAINCamera")->GetComponent<Camera>(), main);
    // The camera leaves the list within this call, so no later walk over the list meets a dead
    // pointer. The local pointer main must not be used from here on.
    DestroyImmediate(&main->sceneObject());
    EXPECT_EQ(names(), (std::vector<std::string>{"ui", "extra"}));
}

}  // namespace
