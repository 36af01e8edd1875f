// Fitting the portrait reference camera to other screens: the box stays inside the free area,
// framed as on the reference, for tall, wide and square screens.
#include "game/house/ViewFit.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "support/WorldTest.h"

namespace {

using house::ViewFit;
using house::ViewPlacement;

constexpr glm::vec2 kReference{540, 960};
// The reference keeps 200 pixels at the top and 110 at the bottom for the interface.
constexpr engine::Rect kReferenceFree{0, 110, 540, 650};

struct Outline {
    glm::vec2 min{1e9f};
    glm::vec2 max{-1e9f};
};

class ViewFitTest : public testing_support::WorldTest {
protected:
    ViewFitTest() {
        fit.boundsMin = {-3, 0, -2};
        fit.boundsMax = {3, 1.5f, 4};
        reference.position = {0, 10, -5};
        reference.rotation = engine::QuatFromEuler({60, 0, 0});
        reference.orthoSize = 7;
    }

    // The box's outline in pixels as a real camera placed so sees it on `screen`.
    Outline Seen(const ViewPlacement& placed, glm::vec2 screen) {
        engine::Application::Facts().screenWidth = static_cast<int>(screen.x);
        engine::Application::Facts().screenHeight = static_cast<int>(screen.y);
        engine::SceneObject* object = engine::SceneObject::Create("Camera");
        object->transform().SetPosition(placed.position);
        object->transform().SetRotation(placed.rotation);
        auto* camera = object->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(placed.orthoSize);
        Outline outline;
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 p((corner & 1) ? fit.boundsMax.x : fit.boundsMin.x,
                              (corner & 2) ? fit.boundsMax.y : fit.boundsMin.y,
                              (corner & 4) ? fit.boundsMax.z : fit.boundsMin.z);
            const glm::vec2 s(camera->WorldToScreenPoint(p));
            outline.min = glm::min(outline.min, s);
            outline.max = glm::max(outline.max, s);
        }
        return outline;
    }

    ViewFit fit;
    ViewPlacement reference;
};

TEST_F(ViewFitTest, TheReferenceScreenKeepsTheContentPlacement) {
    const Outline before = Seen(reference, kReference);
    ASSERT_GE(before.min.y, kReferenceFree.y);  // the case only means something when it fits
    ASSERT_LE(before.max.y, kReferenceFree.y + kReferenceFree.height);
    const ViewPlacement placed = fit.Fit(reference, kReference, kReferenceFree, kReference, kReferenceFree);
    EXPECT_NEAR(placed.orthoSize, reference.orthoSize, 1e-4f);
    EXPECT_NEAR(glm::distance(placed.position, reference.position), 0, 1e-4f);
}

struct Shape {
    glm::vec2 screen;
    engine::Rect free;
};

class ViewFitShapes : public ViewFitTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(ViewFitShapes, TheBoxStaysInsideTheFreeAreaAtTheReferenceFraming) {
    const Shape shape = GetParam();
    const Outline atReference = Seen(reference, kReference);
    const ViewPlacement placed = fit.Fit(reference, kReference, kReferenceFree, shape.screen, shape.free);
    EXPECT_EQ(placed.rotation, reference.rotation);
    const Outline seen = Seen(placed, shape.screen);
    constexpr float slack = 0.5f;
    EXPECT_GE(seen.min.x, shape.free.x - slack);
    EXPECT_GE(seen.min.y, shape.free.y - slack);
    EXPECT_LE(seen.max.x, shape.free.x + shape.free.width + slack);
    EXPECT_LE(seen.max.y, shape.free.y + shape.free.height + slack);
    // Scaled evenly from the reference: as large as the tighter side of the free area allows.
    const float scale = std::min(shape.free.width / kReferenceFree.width, shape.free.height / kReferenceFree.height);
    EXPECT_NEAR(seen.max.x - seen.min.x, (atReference.max.x - atReference.min.x) * scale, 1);
    EXPECT_NEAR(seen.max.y - seen.min.y, (atReference.max.y - atReference.min.y) * scale, 1);
    // Centred across the free area as on the reference (the box is symmetric in x there).
    EXPECT_NEAR((seen.min.x + seen.max.x) / 2, shape.free.x + shape.free.width / 2, 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, ViewFitShapes,
                         ::testing::Values(Shape{{1080, 2400}, {0, 260, 1080, 1740}},
                                           Shape{{1536, 2048}, {40, 230, 1456, 1500}},
                                           Shape{{2048, 1536}, {0, 230, 2048, 900}},
                                           Shape{{1280, 720}, {0, 90, 1280, 380}},
                                           Shape{{1920, 1080}, {100, 120, 1720, 560}}));

TEST_F(ViewFitTest, ABoxTheReferenceLetsOverflowIsShrunkIntoTheFreeArea) {
    reference.orthoSize = 3;  // far too close: the box spills over the interface
    const ViewPlacement placed = fit.Fit(reference, kReference, kReferenceFree, kReference, kReferenceFree);
    const Outline seen = Seen(placed, kReference);
    EXPECT_GE(seen.min.y, kReferenceFree.y - 0.5f);
    EXPECT_LE(seen.max.y, kReferenceFree.y + kReferenceFree.height + 0.5f);
    EXPECT_GE(seen.min.x, -0.5f);
    EXPECT_LE(seen.max.x, kReference.x + 0.5f);
}

// A further box is kept in view as the main one is: one inside the main box changes nothing, one
// far behind it is shrunk into the free area with it.
TEST_F(ViewFitTest, FurtherBoxesAreKeptInViewWithTheMainOne) {
    reference.orthoSize = 3;
    const ViewPlacement alone = fit.Fit(reference, kReference, kReferenceFree, {1920, 1080}, {0, 120, 1920, 560});
    fit.alsoInView.push_back({{-1, 0, 0}, {1, 1, 2}});
    const ViewPlacement inside = fit.Fit(reference, kReference, kReferenceFree, {1920, 1080}, {0, 120, 1920, 560});
    EXPECT_FLOAT_EQ(inside.orthoSize, alone.orthoSize);
    EXPECT_NEAR(glm::distance(inside.position, alone.position), 0, 1e-4f);

    const ViewFit far{.boundsMin = {-1, 0, 10}, .boundsMax = {1, 1, 12}};
    fit.alsoInView.clear();
    const ViewPlacement near = fit.Fit(reference, kReference, kReferenceFree, kReference, kReferenceFree);
    fit.alsoInView = {{far.boundsMin, far.boundsMax}};
    const ViewPlacement placed = fit.Fit(reference, kReference, kReferenceFree, kReference, kReferenceFree);
    EXPECT_GT(placed.orthoSize, near.orthoSize * 1.2f);
    const Outline main = Seen(placed, kReference);
    const ViewFit mainBox = fit;
    fit = far;
    const Outline behind = Seen(placed, kReference);
    fit = mainBox;
    for (const Outline& seen : {main, behind}) {
        EXPECT_GE(seen.min.y, kReferenceFree.y - 0.5f);
        EXPECT_LE(seen.max.y, kReferenceFree.y + kReferenceFree.height + 0.5f);
    }
}

TEST_F(ViewFitTest, NoUsableFreeAreaKeepsTheReference) {
    const ViewPlacement placed = fit.Fit(reference, kReference, kReferenceFree, {1920, 1080}, {0, 0, 1920, 0});
    EXPECT_EQ(placed.orthoSize, reference.orthoSize);
    EXPECT_EQ(placed.position, reference.position);
}

}  // namespace
