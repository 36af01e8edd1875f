/*
 * Builds small trees of UI rectangles under a canvas and compares the resulting sizes, positions
 * and corners with hand-worked numbers. The tests set anchors, pivot, size delta and anchored
 * position on an element, then read back the derived values: the rectangle around the pivot, the
 * local position in the parent, the edge offsets and the world corners. Later tests change
 * something above or around the element, such as the parent's size, the parent itself or the
 * canvas scale, and check which values stay and which follow. The expected world positions rest on
 * a 1080 by 1920 screen with the canvas centred on it.
 */
#include "engine/ui/RectTransform.h"

#include <array>

#include <glm/gtc/epsilon.hpp>

#include "UiTestSupport.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"
#include "support/WorldTest.h"

using namespace engine::ui;
using ui_test::MakeCanvas;
using ui_test::MakeRect;

namespace {

using RectTransformTest = testing_support::WorldTest;

// The tolerance is absolute, a thousandth of a unit, which leaves room for float rounding in
// coordinates that run into the hundreds. A mismatch is reported with the label and the test
// carries on, so one run can show several wrong values.
void ExpectNear(glm::vec2 actual, glm::vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

void ExpectNear(glm::vec3 actual, glm::vec3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

// One row of the table, filled by position, so the order of the fields must match the order of the
// initialisers. The rectangle is measured from the pivot, which is why its x and y are zero or
// negative: a centred pivot on a 100 by 50 element gives (-50, -25).
struct LayoutCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
    engine::Rect rect;        // expected, in the element's own space
    glm::vec2 localPosition;  // expected, in the parent's space
};

// Parent: 400 by 200, pivot in its centre, so its rectangle runs from (-200, -100) to (200, 100).
const LayoutCase kLayouts[] = {
    {"point, centre", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50}, {10, 20}, {-50, -25, 100, 50}, {10, 20}},
    {"point, bottom-left", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {0, 0, 100, 50}, {-190, -80}},
    {"point, top-right", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -10}, {-100, -50, 100, 50}, {190, 90}},
    {"stretch, full", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {-200, -100, 400, 200}, {0, 0}},
    {"stretch, inset", {0, 0}, {1, 1}, {.5f, .5f}, {-20, -40}, {0, 0}, {-190, -80, 380, 160}, {0, 0}},
    {"stretch across the bottom", {0, 0}, {1, 0}, {.5f, 0}, {0, 30}, {0, 5}, {-200, 0, 400, 30}, {0, -95}},
    {"stretch, part, pivot top-left", {.25f, .5f}, {.75f, 1}, {0, 1}, {10, 0}, {5, -5}, {0, -100, 210, 100}, {-95, 95}},
};

// The last row shows the whole calculation. Anchors (.25, .5) and (.75, 1) in the parent span
// (-100, 0) to (100, 100), which is 200 by 100; adding the size delta (10, 0) gives 210 by 100.
// The pivot (0, 1) picks the top-left of that span, (-100, 100), and the anchored position (5, -5)
// moves it to (-95, 95). Seen from that pivot, the rectangle starts at (0, -100).
TEST_F(RectTransformTest, RectFollowsAnchorsPivotAndSize) {
    Canvas* canvas = MakeCanvas("Canvas");
    engine::SceneObject* parent = MakeRect("Parent", canvas->transform(), {0, 0}, {400, 200});
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.name);
        engine::SceneObject* child = engine::SceneObject::Create<RectTransform>(c.name, &parent->transform());
        RectTransform& rt = RectOf(*child);
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.SetPivot(c.pivot);
        rt.SetSizeDelta(c.sizeDelta);
        rt.SetAnchoredPosition(c.anchored);

        engine::Rect r = rt.rect();
        ExpectNear({r.x, r.y}, {c.rect.x, c.rect.y}, "rect position");
        ExpectNear({r.width, r.height}, {c.rect.width, c.rect.height}, "rect size");
        ExpectNear(glm::vec2(rt.localPosition()), c.localPosition, "local position");
        ExpectNear(rt.anchoredPosition(), c.anchored, "anchored position reads back");

        // The offsets are the corners' distances from their anchors, measured in the parent.
        glm::vec2 parentMin{-200, -100}, parentSize{400, 200};
        // The local position is where the pivot stands in the parent and the rectangle starts at
        // an offset from the pivot, so their sum is the lower corner in the parent's space. For
        // the bottom-left row that is (-190, -80), 10 and 20 away from the anchor at (-200, -100),
        // so offsetMin is (10, 20); the upper corner (-90, -30) gives an offsetMax of (110, 70).
        glm::vec2 cornerMin = glm::vec2(rt.localPosition()) + glm::vec2(r.x, r.y);
        glm::vec2 cornerMax = cornerMin + glm::vec2(r.width, r.height);
        ExpectNear(rt.offsetMin(), cornerMin - (parentMin + parentSize * c.anchorMin), "offsetMin");
        ExpectNear(rt.offsetMax(), cornerMax - (parentMin + parentSize * c.anchorMax), "offsetMax");
    }
}

// Three kinds of dependants are set up before the parent grows: one pinned to a corner, one
// stretched, and one pinned inside the stretched one. The last shows that a resize reaches through
// a child whose own size changed because of it.
TEST_F(RectTransformTest, ParentResizeKeepsAnchoredPositionsAndStretches) {
    Canvas* canvas = MakeCanvas("Canvas");
    engine::SceneObject* parent = MakeRect("Parent", canvas->transform(), {0, 0}, {400, 200});
    RectTransform& corner = RectOf(*engine::SceneObject::Create<RectTransform>("Corner", &parent->transform()));
    corner.SetAnchors({0, 0}, {0, 0});
    corner.SetPivot({0, 0});
    corner.SetSizeDelta({100, 50});
    corner.SetAnchoredPosition({10, 20});
    RectTransform& fill = RectOf(*engine::SceneObject::Create<RectTransform>("Fill", &parent->transform()));
    fill.SetAnchors({0, 0}, {1, 1});
    fill.SetSizeDelta({-20, -40});
    fill.SetAnchoredPosition({0, 0});
    RectTransform& grandchild = RectOf(*engine::SceneObject::Create<RectTransform>("Grandchild", &fill));
    grandchild.SetAnchors({1, 1}, {1, 1});
    grandchild.SetAnchoredPosition({-5, -5});

    // The parent's lower-left corner goes from (-200, -100) to (-300, -150), as it grows around
    // its centred pivot. Nothing is set on the children after this, so the values below come from
    // the resize alone.
    RectOf(*parent).SetSizeDelta({600, 300});

    ExpectNear(corner.anchoredPosition(), {10, 20}, "corner keeps its anchored position");
    ExpectNear(glm::vec2(corner.localPosition()), {-290, -130}, "corner moved with the parent's corner");
    // The size delta is added to the anchor span: 600 - 20 by 300 - 40. The top-right corner of
    // this rectangle is then (290, 130) from its centre, which is where the grandchild's anchor
    // stands.
    ExpectNear(fill.size(), {580, 260}, "stretched child grew");
    ExpectNear(grandchild.anchoredPosition(), {-5, -5}, "grandchild keeps its anchored position");
    ExpectNear(glm::vec2(grandchild.localPosition()), {290 - 5, 130 - 5}, "grandchild follows the top-right corner");

    std::array<glm::vec3, 4> corners;
    corner.GetWorldCorners(corners);
    // The canvas's centre is the screen's, (540, 960).
    ExpectNear(corners[0], {540 - 290, 960 - 130, 0}, "bottom-left");
    // Index 2 is the corner diagonally opposite index 0. The element is 100 by 50, so (-290, -130)
    // becomes (-190, -80) before the canvas centre is added.
    ExpectNear(corners[2], {540 - 190, 960 - 80, 0}, "top-right");
}

// The anchored position says where the pivot stands, so moving the pivot within the element shifts
// the element and not the number. Here the lower corner goes from (-50, -25) to (0, 0) relative to
// the pivot, and the box ends up 50 further right and 25 higher.
TEST_F(RectTransformTest, PivotChangeKeepsAnchoredPositionAndMovesTheRect) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform& rt = RectOf(*MakeRect("Box", canvas->transform(), {10, 20}, {100, 50}));
    rt.SetPivot({0, 0});
    ExpectNear(rt.anchoredPosition(), {10, 20}, "anchored");
    ExpectNear(glm::vec2(rt.localPosition()), {10, 20}, "local");
    engine::Rect r = rt.rect();
    ExpectNear({r.x, r.y}, {0, 0}, "rect now starts at the pivot");
}

TEST_F(RectTransformTest, OffsetsMoveTheCorners) {
    Canvas* canvas = MakeCanvas("Canvas");
    engine::SceneObject* parent = MakeRect("Parent", canvas->transform(), {0, 0}, {400, 200});
    RectTransform& rt = RectOf(*engine::SceneObject::Create<RectTransform>("Panel", &parent->transform()));
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetSizeDelta({0, 0});
    // An uneven pivot makes sure that the offsets are turned into size and position with the pivot
    // weighed in; with a centred one, swapping its two sides would go unnoticed.
    rt.SetPivot({0.25f, 0.75f});
    rt.SetOffsetMin({10, 20});
    // Moving the upper corner must leave the lower one where the previous call put it, hence both
    // offsets are read back only after both writes. The size follows as 400 - 10 - 30 by 200 - 20
    // - 40.
    rt.SetOffsetMax({-30, -40});

    ExpectNear(rt.offsetMin(), {10, 20}, "offsetMin");
    ExpectNear(rt.offsetMax(), {-30, -40}, "offsetMax");
    ExpectNear(rt.size(), {360, 140}, "size");
    std::array<glm::vec3, 4> corners;
    rt.GetLocalCorners(corners);
    glm::vec2 local(rt.localPosition());
    // Local corners are measured from the pivot, so the local position has to be added before they
    // can be compared in the parent's space. The lower corner is (-200 + 10, -100 + 20) and the
    // upper one (200 - 30, 100 - 40).
    ExpectNear(local + glm::vec2(corners[0]), {-190, -80}, "bottom-left in the parent");
    ExpectNear(local + glm::vec2(corners[2]), {170, 60}, "top-right in the parent");
}

// The call takes the wanted final size and works out the size delta by taking away what the
// anchors already span. Stretched over 400, a width of 100 needs a delta of -300; with point
// anchors the span is zero, so the delta equals the size. The other axis stays as it was in both
// cases.
TEST_F(RectTransformTest, SetSizeWithCurrentAnchors) {
    Canvas* canvas = MakeCanvas("Canvas");
    engine::SceneObject* parent = MakeRect("Parent", canvas->transform(), {0, 0}, {400, 200});
    RectTransform& stretched = RectOf(*engine::SceneObject::Create<RectTransform>("Stretched", &parent->transform()));
    stretched.SetAnchors({0, 0}, {1, 1});
    stretched.SetSizeDelta({0, 0});
    stretched.SetSizeWithCurrentAnchors(Axis::Horizontal, 100);
    ExpectNear(stretched.size(), {100, 200}, "stretched");
    ExpectNear(stretched.sizeDelta(), {-300, 0}, "stretched sizeDelta");

    RectTransform& point = RectOf(*MakeRect("Point", parent->transform(), {0, 0}, {10, 10}));
    point.SetSizeWithCurrentAnchors(Axis::Vertical, 80);
    ExpectNear(point.sizeDelta(), {10, 80}, "point sizeDelta");
}

TEST_F(RectTransformTest, WorldCornersFollowScaleAndRotation) {
    Canvas* canvas = MakeCanvas("Canvas");
    canvas->SetScaleFactor(2);
    // Canvas units are two pixels: the canvas is 540 by 960 units over the 1080 by 1920 screen.
    RectTransform& bottomLeft = RectOf(*engine::SceneObject::Create<RectTransform>("BottomLeft", &canvas->transform()));
    bottomLeft.SetAnchors({0, 0}, {0, 0});
    bottomLeft.SetPivot({0, 0});
    bottomLeft.SetSizeDelta({100, 50});
    // The canvas's lower-left corner is the screen's origin, so the pivot lands at (10, 20) units,
    // or (20, 40) pixels. The 100 by 50 element covers 200 by 100 pixels, which puts its far
    // corner at (220, 140). The corners come in the order bottom-left, top-left, top-right,
    // bottom-right.
    bottomLeft.SetAnchoredPosition({10, 20});
    std::array<glm::vec3, 4> c;
    bottomLeft.GetWorldCorners(c);
    ExpectNear(c[0], {20, 40, 0}, "bottom-left");
    ExpectNear(c[1], {20, 140, 0}, "top-left");
    ExpectNear(c[2], {220, 140, 0}, "top-right");
    ExpectNear(c[3], {220, 40, 0}, "bottom-right");

    canvas->SetScaleFactor(1);
    RectTransform& turned = RectOf(*MakeRect("Turned", canvas->transform(), {0, 0}, {100, 50}));
    // The turn is about the pivot, here the screen's centre (540, 960), and takes an offset (x, y)
    // to (-y, x). The bottom-left offset (-50, -25) becomes (25, -50), hence (565, 910). Each
    // index keeps naming the element's own corner, so after the turn "bottom-left" is no longer
    // the lowest-left point on screen.
    turned.SetLocalEulerAngles({0, 0, 90});
    turned.GetWorldCorners(c);
    ExpectNear(c[0], {565, 910, 0}, "bottom-left turned a quarter");
    ExpectNear(c[1], {515, 910, 0}, "top-left turned a quarter");
    ExpectNear(c[2], {515, 1010, 0}, "top-right turned a quarter");
    ExpectNear(c[3], {565, 1010, 0}, "bottom-right turned a quarter");
}

// Position and anchored position are two views of one placement, so a write through either must
// show in the other. The anchor is at the canvas centre, which makes the difference (600 - 540,
// 1000 - 960); depth passes through unchanged.
TEST_F(RectTransformTest, WorldPositionWritesShowInTheAnchoredPosition) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform& rt = RectOf(*MakeRect("Box", canvas->transform(), {0, 0}, {100, 100}));
    rt.SetPosition({600, 1000, 0});
    ExpectNear(rt.anchoredPosition(), {60, 40}, "anchored position after a world move");
    rt.SetAnchoredPosition3D({-10, 5, 7});
    ExpectNear(rt.position(), {530, 965, 7}, "world position after an anchored move");
    ExpectNear(rt.anchoredPosition3D(), {-10, 5, 7}, "anchored 3-D reads back");
}

TEST_F(RectTransformTest, ReparentingKeepsTheAnchoredLayout) {
    Canvas* canvas = MakeCanvas("Canvas");
    engine::SceneObject* parent = MakeRect("Parent", canvas->transform(), {0, 0}, {400, 200});
    // Built as a root (laid out against the screen), then placed under a smaller parent.
    engine::Template panel = engine::Template::Make<Image, RectTransform>("Panel", [](engine::SceneObject& root) {
        root.AddComponent<Image>();
        RectTransform& rt = RectOf(*&root);
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetPivot({0, 0});
        rt.SetSizeDelta({50, 50});
        rt.SetAnchoredPosition({10, 20});
        RectTransform& inner = RectOf(*engine::SceneObject::Create<RectTransform>("Inner", &root.transform()));
        inner.SetAnchors({0, 0}, {1, 1});
        inner.SetSizeDelta({-10, -10});
        inner.SetAnchoredPosition({0, 0});
    });
    engine::SceneObject* copy = engine::Instantiate(panel, &parent->transform());
    // Stops the test when the copy has a plain transform, because the lines below read it as a
    // rectangle.
    ASSERT_NE(dynamic_cast<RectTransform*>(&copy->transform()), nullptr);
    ExpectNear(RectOf(*copy).anchoredPosition(), {10, 20}, "anchored position kept");
    ExpectNear(glm::vec2(RectOf(*copy).localPosition()), {-190, -80}, "placed from the parent's corner");
    RectTransform& inner = RectOf(*&copy->transform().GetChild(0)->sceneObject());
    ExpectNear(inner.size(), {40, 40}, "inner stretched in the copy");
    ExpectNear(inner.anchoredPosition(), {0, 0}, "inner stays centred");

    // Keeping the world position instead: the element stays where it is on the screen.
    glm::vec3 world = copy->transform().position();
    copy->transform().SetParent(&canvas->transform(), true);
    ExpectNear(copy->transform().position(), world, "world position kept");
    ExpectNear(RectOf(*copy).anchoredPosition(), {-190 + 540, -80 + 960}, "anchored against the canvas corner");
}

// A plain transform has no rectangle to stretch over, so a full stretch below it takes its size
// from further out: the canvas above if there is one, otherwise the screen.
TEST_F(RectTransformTest, PlainParentLendsTheScreenOrCanvasSize) {
    engine::SceneObject* holder = engine::SceneObject::Create("Holder");
    RectTransform& loose = RectOf(*engine::SceneObject::Create<RectTransform>("Loose", &holder->transform()));
    loose.SetAnchors({0, 0}, {1, 1});
    loose.SetSizeDelta({0, 0});
    ExpectNear(loose.size(), {1080, 1920}, "screen size without a canvas");

    Canvas* canvas = MakeCanvas("Canvas");
    // At two pixels to a unit the 1080 by 1920 screen is 540 by 960 units, so the result tells the
    // canvas's size apart from the raw screen size.
    canvas->SetScaleFactor(2);
    engine::SceneObject* plain = engine::SceneObject::Create("Plain", &canvas->transform());
    RectTransform& inCanvas = RectOf(*engine::SceneObject::Create<RectTransform>("InCanvas", &plain->transform()));
    inCanvas.SetAnchors({0, 0}, {1, 1});
    inCanvas.SetSizeDelta({0, 0});
    ExpectNear(inCanvas.size(), {540, 960}, "the canvas's size in its units");
}

}  // namespace
