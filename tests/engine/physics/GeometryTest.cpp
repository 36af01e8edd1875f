// Value types of the queries: layer masks, bounds (of colliders too), planes and rays.
#include <glm/gtc/constants.hpp>

#include "engine/physics/Bounds.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Plane.h"
#include "engine/physics/Ray.h"
#include "engine/scene/SceneObject.h"
#include "support/WorldTest.h"

using namespace engine;

namespace {

TEST(LayerMask, HoldsTheLayersItIsMadeFrom) {
    LayerMask mask = LayerMask::FromLayers({0, 5, 31});
    // The ones are unsigned because layer 31 is the top bit of a 32-bit value.
    EXPECT_EQ(mask.value(), (1u << 0) | (1u << 5) | (1u << 31));
    EXPECT_TRUE(mask.Contains(5));
    EXPECT_TRUE(mask.Contains(31));
    EXPECT_FALSE(mask.Contains(4));
    EXPECT_EQ(mask.Without(5).With(6), LayerMask::FromLayers({0, 6, 31}));
    EXPECT_TRUE(LayerMask::Everything().Contains(17));
    EXPECT_FALSE(LayerMask::Nothing().Contains(0));
    EXPECT_TRUE(LayerMask().IsEmpty());
    EXPECT_THROW(LayerMask::FromLayer(32), std::out_of_range);
    EXPECT_THROW(LayerMask::FromLayers({1, -1}), std::out_of_range);
    // A layer outside 0 to 31 throws even when only asked about, rather than answering false.
    EXPECT_THROW((void)mask.Contains(40), std::out_of_range);
}

// The constructor takes centre and full size: half of (2, 4, 6) either side of (1, 2, 3) gives
// corners (0, 0, 0) and (2, 4, 6).
TEST(Bounds, CornersAndContainment) {
    Bounds b({1, 2, 3}, {2, 4, 6});
    EXPECT_EQ(b.min(), glm::vec3(0, 0, 0));
    EXPECT_EQ(b.max(), glm::vec3(2, 4, 6));
    EXPECT_TRUE(b.Contains({2, 4, 6}));  // the surface counts
    EXPECT_FALSE(b.Contains({2.001f, 4, 6}));
    EXPECT_TRUE(b.Intersects(Bounds::FromMinMax({2, 4, 6}, {3, 5, 7})));
    // The boxes overlap in y and z, so the gap of 0.01 in x alone keeps them apart.
    EXPECT_FALSE(b.Intersects(Bounds::FromMinMax({2.01f, 0, 0}, {3, 1, 1})));
    b.Encapsulate(glm::vec3(-1, 0, 0));
    EXPECT_EQ(b.min(), glm::vec3(-1, 0, 0));
    // Swapped corners are sorted axis by axis: x from 3 and 1 becomes 1 to 3, so centre 2 and size
    // 2.
    EXPECT_EQ(Bounds::FromMinMax({3, 0, 0}, {1, 2, 2}), Bounds({2, 1, 1}, {2, 2, 2}));
    EXPECT_THROW(Bounds({0, 0, 0}, {1, -1, 1}), std::invalid_argument);
}

using ColliderBounds = testing_support::WorldTest;

TEST_F(ColliderBounds, FollowTheBoxTurnedAndScaled) {
    SceneObject* parent = SceneObject::Create("parent");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    SceneObject* object = SceneObject::Create("box", &parent->transform());
    object->transform().SetLocalPosition({1, 0, 0});
    object->transform().SetLocalEulerAngles({0, 45, 0});
    // The parent's scale of 2 also applies to the offsets: x is 10 + 2 × 1 = 12, and the box
    // centre is raised 2 × 0.5 = 1. With height 2 the box stands on y = 0, which the last two
    // checks probe.
    BoxCollider* box = object->AddComponent<BoxCollider>(glm::vec3(1, 1, 1), glm::vec3(0, 0.5f, 0));
    Bounds b = box->bounds();
    const float diagonal = 2 * glm::root_two<float>();  // a 2 × 2 square turned 45°
    EXPECT_NEAR(glm::distance(b.center, glm::vec3(12, 1, 0)), 0, 1e-5f);
    EXPECT_NEAR(glm::distance(b.size, glm::vec3(diagonal, 2, diagonal)), 0, 1e-5f);
    EXPECT_TRUE(b.Contains({12, 0, 0}));
    EXPECT_FALSE(b.Contains({12, -0.01f, 0}));
}

// For a miss, enter is checked as well: negative when the plane lies behind the ray, 0 when the
// ray runs parallel to it.
struct PlaneCase {
    const char* what;
    Plane plane;
    glm::vec3 origin;
    glm::vec3 direction;
    bool meets;
    float enter;
};

TEST(Plane, RaycastFindsWhereARayMeetsIt) {
    const Plane ground;
    const Plane raised({0, 1, 0}, glm::vec3(5, 2, -3));
    // Distances are along the unit direction: from height 10 along (0, -1, 1) the ray travels 10 ×
    // √2. A start on the plane and a parallel ray both give 0, so only the returned bool tells
    // them apart.
    const std::vector<PlaneCase> cases = {
        {"down from above", ground, {0, 10, -10}, {0, -1, 1}, true, 10 * glm::root_two<float>()},
        {"straight down onto a raised plane", raised, {1, 7, 1}, {0, -1, 0}, true, 5},
        {"from below, up", ground, {0, -3, 0}, {0, 1, 0}, true, 3},
        {"starting on it", ground, {4, 0, 4}, {1, -1, 0}, true, 0},
        {"pointing away", ground, {0, 10, 0}, {0, 1, 0}, false, -10},
        {"parallel", ground, {0, 10, 0}, {1, 0, 0}, false, 0},
        {"a tilted plane", Plane({1, 1, 0}, glm::vec3(0, 0, 0)), {5, 0, 0}, {-1, 0, 0}, true, 5},
    };
    for (const PlaneCase& c : cases) {
        SCOPED_TRACE(c.what);
        Ray ray(c.origin, c.direction);
        // A start value that no case expects shows that Raycast writes enter on a miss too.
        float enter = 123;
        EXPECT_EQ(c.plane.Raycast(ray, enter), c.meets);
        EXPECT_NEAR(enter, c.enter, 1e-4f);
        // The parallel ray's 0 is no point on the plane, so only hits are checked this way.
        if (c.meets) {
            EXPECT_NEAR(c.plane.GetDistanceToPoint(ray.GetPoint(enter)), 0, 1e-4f);
        }
    }
}

TEST(Plane, DistancesAndSides) {
    // The normal is given with length 2 and must be stored as a unit vector; otherwise the
    // distance would be -4 and every measured distance doubled. With it, the point at y = 5 is 5 -
    // 2 = 3 above the plane.
    const Plane raised({0, 2, 0}, glm::vec3(0, 2, 0));
    EXPECT_EQ(raised.normal(), glm::vec3(0, 1, 0));
    EXPECT_FLOAT_EQ(raised.distance(), -2);
    EXPECT_FLOAT_EQ(raised.GetDistanceToPoint({3, 5, 3}), 3);
    EXPECT_TRUE(raised.GetSide({0, 2.5f, 0}));
    EXPECT_FALSE(raised.GetSide({0, 1.5f, 0}));
    EXPECT_EQ(raised.ClosestPointOnPlane({3, 5, -1}), glm::vec3(3, 2, -1));
    EXPECT_THROW(Plane(glm::vec3(0, 0, 0), 1.0f), std::invalid_argument);
}

TEST(Ray, KeepsAUnitDirection) {
    Ray ray({1, 2, 3}, {0, 0, 10});
    EXPECT_EQ(ray.direction(), glm::vec3(0, 0, 1));
    // From z = 3, two units along the unit direction reach 5; the unscaled direction would reach
    // 23.
    EXPECT_EQ(ray.GetPoint(2), glm::vec3(1, 2, 5));
    // NaN compares false with everything, so a plain test for a too short direction would let it
    // through.
    EXPECT_THROW(ray.SetDirection({0, std::nanf(""), 0}), std::invalid_argument);
}

}  // namespace
