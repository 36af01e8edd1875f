// Ray casts against box colliders: layers, distances, nearest-first order against rotated and
// scaled boxes, the hit buffer's limit, and which colliders a query can see at all.
#include <array>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "support/WorldTest.h"

using namespace engine;

namespace {

struct BoxSpec {
    std::string name;
    glm::vec3 position{0};
    glm::vec3 euler{0};
    glm::vec3 scale{1};
    int layer = 0;
    glm::vec3 size{1};
};

BoxCollider* MakeBox(const BoxSpec& spec, Transform* parent = nullptr) {
    SceneObject* object = SceneObject::Create(spec.name, parent);
    object->SetLayer(spec.layer);
    object->transform().SetLocalPosition(spec.position);
    object->transform().SetLocalEulerAngles(spec.euler);
    object->transform().SetLocalScale(spec.scale);
    return object->AddComponent<BoxCollider>(spec.size);
}

std::vector<std::string> Names(std::span<const RaycastHit> hits) {
    std::vector<std::string> names;
    for (const RaycastHit& hit : hits) names.push_back(hit.collider ? hit.collider->name() : "<destroyed>");
    return names;
}

constexpr float kHalfDiagonal = 0.70710678f;

class Raycast : public testing_support::WorldTest {
protected:
    // A row of boxes along +z, made far ones first so that order of hits is not order of making:
    //   near   unit cube at z 5, layer 0                       front face at 4.5
    //   turned unit cube at z 10 turned 45° about y, layer 1   front corner at 10 − 0.7071
    //   big    unit cube scaled 2 at z 15, layer 2             front face at 14
    //   child  a 4 × 1 × 1 box under a parent at z 30 turned 90° about y (its long side along z),
    //          layer 3                                         front face at 28
    //   long   unit cube scaled (1, 1, 3) at z 40, layer 4     front face at 38.5
    void SetUp() override {
        WorldTest::SetUp();
        MakeBox({.name = "long", .position = {0, 0, 40}, .scale = {1, 1, 3}, .layer = 4});
        SceneObject* parent = SceneObject::Create("parent");
        parent->transform().SetPosition({0, 0, 30});
        parent->transform().SetEulerAngles({0, 90, 0});
        MakeBox({.name = "child", .layer = 3, .size = {4, 1, 1}}, &parent->transform());
        MakeBox({.name = "big", .position = {0, 0, 15}, .scale = {2, 2, 2}, .layer = 2});
        MakeBox({.name = "turned", .position = {0, 0, 10}, .euler = {0, 45, 0}, .layer = 1});
        MakeBox({.name = "near", .position = {0, 0, 5}, .layer = 0});
    }
};

struct RayCase {
    const char* what;
    glm::vec3 origin;
    glm::vec3 direction;
    float maxDistance;
    LayerMask mask;
    std::vector<std::string> expected;
    float firstDistance = 0;
    glm::vec3 firstNormal{0};
};

TEST_F(Raycast, FindsBoxesByLayerAndDistanceNearestFirst) {
    const glm::vec3 forward{0, 0, 1};
    const LayerMask all = LayerMask::Everything();
    const std::vector<RayCase> cases = {
        {"everything",
         {0, 0, 0},
         forward,
         Physics::Infinity,
         all,
         {"near", "turned", "big", "child", "long"},
         4.5f,
         {0, 0, -1}},
        {"one layer",
         {-0.2f, 0, 0},
         forward,
         Physics::Infinity,
         LayerMask::FromLayer(1),
         {"turned"},
         10 - (kHalfDiagonal - 0.2f),
         {-kHalfDiagonal, 0, -kHalfDiagonal}},
        {"two layers",
         {0, 0, 0},
         forward,
         Physics::Infinity,
         LayerMask::FromLayers({2, 4}),
         {"big", "long"},
         14,
         {0, 0, -1}},
        {"no layer", {0, 0, 0}, forward, Physics::Infinity, LayerMask::Nothing(), {}},
        {"stops short of the corner", {0, 0, 0}, forward, 9.2f, all, {"near"}, 4.5f, {0, 0, -1}},
        {"reaches the corner", {0, 0, 0}, forward, 9.3f, all, {"near", "turned"}, 4.5f, {0, 0, -1}},
        {"exactly at the face", {0, 0, 0}, forward, 4.5f, all, {"near"}, 4.5f, {0, 0, -1}},
        {"backwards", {0, 0, 7}, -forward, Physics::Infinity, all, {"near"}, 1.5f, {0, 0, 1}},
        {"starts inside a box",
         {-0.2f, 0, 5},
         forward,
         Physics::Infinity,
         all,
         {"turned", "big", "child", "long"},
         5 - (kHalfDiagonal - 0.2f),
         {-kHalfDiagonal, 0, -kHalfDiagonal}},
        // Beside the unit cubes but within the turned one's diagonal: it enters a slanted face.
        {"slanted face",
         {0.6f, 0, 0},
         forward,
         12,
         all,
         {"turned"},
         10 - (kHalfDiagonal - 0.6f),
         {kHalfDiagonal, 0, -kHalfDiagonal}},
        // Wider than the child (0.5 from its axis after the parent's turn) but inside the big cube.
        {"beside the child", {0.8f, 0, 0}, forward, Physics::Infinity, all, {"big"}, 14, {0, 0, -1}},
        {"down onto the long box", {0, 10, 40}, {0, -1, 0}, Physics::Infinity, all, {"long"}, 9.5f, {0, 1, 0}},
        {"along its long side",
         {0.5f - 1e-3f, 0, 60},
         -forward,
         Physics::Infinity,
         LayerMask::FromLayer(4),
         {"long"},
         18.5f,
         {0, 0, 1}},
        {"misses above", {0, 2.1f, 0}, forward, Physics::Infinity, all, {}},
        {"slanted ray",
         {-3, 0, 2},
         glm::normalize(glm::vec3(3, 0, 3)),
         Physics::Infinity,
         all,
         {"near"},
         2.5f * glm::root_two<float>(),
         {-1, 0, 0}},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::array<RaycastHit, 8> buffer;
        int count = Physics::Raycast(Ray(c.origin, c.direction), c.maxDistance, c.mask, buffer);
        std::span<const RaycastHit> hits(buffer.data(), static_cast<size_t>(count));
        EXPECT_EQ(Names(hits), c.expected);
        if (count == 0) continue;
        EXPECT_NEAR(hits[0].distance, c.firstDistance, 1e-4f);
        EXPECT_NEAR(glm::distance(hits[0].normal, c.firstNormal), 0, 1e-4f);
        const glm::vec3 expectedPoint = c.origin + glm::normalize(c.direction) * c.firstDistance;
        EXPECT_NEAR(glm::distance(hits[0].point, expectedPoint), 0, 1e-4f);
        for (size_t i = 1; i < hits.size(); ++i) EXPECT_LE(hits[i - 1].distance, hits[i].distance);
        // The single-hit and all-hits forms agree with the buffer.
        RaycastHit nearest;
        ASSERT_TRUE(Physics::Raycast(Ray(c.origin, c.direction), nearest, c.maxDistance, c.mask));
        EXPECT_EQ(nearest.collider, hits[0].collider);
        EXPECT_EQ(Names(Physics::RaycastAll(Ray(c.origin, c.direction), c.maxDistance, c.mask)), c.expected);
    }
}

TEST_F(Raycast, BufferKeepsTheNearestHitsItHasRoomFor) {
    const Ray ray({0, 0, 0}, {0, 0, 1});
    std::array<RaycastHit, 2> two;
    ASSERT_EQ(Physics::Raycast(ray, Physics::Infinity, LayerMask::Everything(), two), 2);
    EXPECT_EQ(Names(two), (std::vector<std::string>{"near", "turned"}));

    // Casting backwards meets the boxes far ones first; the buffer still ends with the nearest.
    const Ray back({0, 0, 100}, {0, 0, -1});
    std::array<RaycastHit, 3> three;
    ASSERT_EQ(Physics::Raycast(back, Physics::Infinity, LayerMask::Everything(), three), 3);
    EXPECT_EQ(Names(three), (std::vector<std::string>{"long", "child", "big"}));

    RaycastHit one[1];
    ASSERT_EQ(Physics::Raycast(ray, Physics::Infinity, LayerMask::FromLayers({2, 3, 4}), one), 1);
    EXPECT_EQ(one[0].collider->name(), "big");

    EXPECT_EQ(Physics::Raycast(ray, Physics::Infinity, LayerMask::Everything(), std::span<RaycastHit>()), 0);
}

TEST_F(Raycast, EqualDistancesKeepTheOrderCollidersWereEnabledIn) {
    MakeBox({.name = "twin", .position = {0, 0, -5}, .layer = 5});
    MakeBox({.name = "twin2", .position = {0, 0, -5}, .layer = 5});
    const Ray ray({0, 0, -10}, {0, 0, 1});
    std::array<RaycastHit, 1> one;
    ASSERT_EQ(Physics::Raycast(ray, Physics::Infinity, LayerMask::FromLayer(5), one), 1);
    EXPECT_EQ(one[0].collider->name(), "twin");
    std::array<RaycastHit, 4> four;
    ASSERT_EQ(Physics::Raycast(ray, Physics::Infinity, LayerMask::FromLayer(5), four), 2);
    EXPECT_EQ(Names(std::span(four.data(), 2)), (std::vector<std::string>{"twin", "twin2"}));
}

TEST_F(Raycast, BoxesWhoseBoundsBeginNearerHideNoNearerHitNorTakeATie) {
    // "wide" is enabled first and reaches nearer the origin than "small" does, but its face lies
    // behind small's; "deep" is enabled after "flat" and its face lies level with flat's.
    MakeBox({.name = "wide", .position = {0, 0, -20}, .layer = 6, .size = {1, 12, 1}});
    MakeBox({.name = "small", .position = {0, 0, -23}, .layer = 6});
    MakeBox({.name = "flat", .position = {0, 0, -25}, .layer = 7});
    MakeBox({.name = "deep", .position = {0, 0, -23}, .layer = 7, .size = {1, 4, 5}});
    const Ray ray({0, 0, -30}, {0, 0, 1});
    std::array<RaycastHit, 1> one;
    ASSERT_EQ(Physics::Raycast(ray, Physics::Infinity, LayerMask::FromLayer(6), one), 1);
    EXPECT_EQ(one[0].collider->name(), "small");
    EXPECT_FLOAT_EQ(one[0].distance, 6.5f);
    ASSERT_EQ(Physics::Raycast(ray, Physics::Infinity, LayerMask::FromLayer(7), one), 1);
    EXPECT_EQ(one[0].collider->name(), "flat");
    std::array<RaycastHit, 3> three;
    ASSERT_EQ(Physics::Raycast(ray, Physics::Infinity, LayerMask::FromLayers({6, 7}), three), 3);
    EXPECT_EQ(Names(three), (std::vector<std::string>{"flat", "deep", "small"}));
}

TEST_F(Raycast, NoHitLeavesTheSingleHitEmpty) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, -1}), hit));
    EXPECT_FALSE(hit.collider);
    EXPECT_EQ(hit.distance, 0);
}

TEST_F(Raycast, BadArgumentsAreRefused) {
    std::array<RaycastHit, 1> one;
    EXPECT_THROW(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), -1, LayerMask::Everything(), one), std::invalid_argument);
    EXPECT_THROW(Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1}), std::nanf("")), std::invalid_argument);
    EXPECT_THROW(Ray({0, 0, 0}, {0, 0, 0}), std::invalid_argument);
    EXPECT_THROW(BoxCollider({1, -1, 1}), std::invalid_argument);
}

using RaycastVisibility = testing_support::WorldTest;

TEST_F(RaycastVisibility, DisabledCollidersAndInactiveObjectsAreNeverHit) {
    BoxCollider* box = MakeBox({.name = "box", .position = {0, 0, 5}});
    SceneObject* parent = SceneObject::Create("parent");
    BoxCollider* child = MakeBox({.name = "child", .position = {0, 0, 10}}, &parent->transform());
    const Ray ray({0, 0, 0}, {0, 0, 1});
    auto hitNames = [&] { return Names(Physics::RaycastAll(ray)); };
    ASSERT_EQ(hitNames(), (std::vector<std::string>{"box", "child"}));

    box->SetEnabled(false);
    EXPECT_EQ(hitNames(), (std::vector<std::string>{"child"}));
    parent->SetActive(false);
    EXPECT_EQ(hitNames(), (std::vector<std::string>{}));
    EXPECT_EQ(Physics::colliderCount(), 0);
    EXPECT_TRUE(Physics::OverlapBox({0, 0, 7.5f}, {5, 5, 5}).empty());

    box->SetEnabled(true);
    parent->SetActive(true);
    EXPECT_EQ(hitNames(), (std::vector<std::string>{"box", "child"}));

    // A collider disabled on an active object, then its object deactivated and reactivated,
    // stays out until it is enabled again.
    child->SetEnabled(false);
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(hitNames(), (std::vector<std::string>{"box"}));
}

TEST_F(RaycastVisibility, CollidersMadeInactiveOrDestroyedAreNotHit) {
    SceneObject* hidden = SceneObject::Create("hidden");
    hidden->SetActive(false);
    hidden->transform().SetPosition({0, 0, 5});
    hidden->AddComponent<BoxCollider>();
    BoxCollider* doomed = MakeBox({.name = "doomed", .position = {0, 0, 8}});
    const Ray ray({0, 0, 0}, {0, 0, 1});

    RaycastHit kept[1];
    ASSERT_EQ(Physics::Raycast(ray, Physics::Infinity, LayerMask::Everything(), kept), 1);
    EXPECT_EQ(kept[0].collider, doomed);

    Destroy(&doomed->sceneObject());
    runtime().RunFrames(1);
    EXPECT_EQ(Physics::colliderCount(), 0);
    // A hit kept from before reads as gone instead of dangling.
    EXPECT_FALSE(kept[0].collider);
    EXPECT_EQ(Physics::RaycastAll(ray).size(), 0u);

    hidden->SetActive(true);
    EXPECT_EQ(Names(Physics::RaycastAll(ray)), (std::vector<std::string>{"hidden"}));
    DestroyImmediate(hidden->GetComponent<BoxCollider>());
    EXPECT_EQ(Physics::RaycastAll(ray).size(), 0u);
}

TEST_F(RaycastVisibility, QueriesSeeTransformsAndLayersAsTheyAreNow) {
    BoxCollider* box = MakeBox({.name = "box", .position = {0, 0, 5}, .layer = 2});
    const Ray ray({0, 0, 0}, {0, 0, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);

    box->transform().SetPosition({0, 0, 20});
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_FLOAT_EQ(hit.distance, 19.5f);

    box->transform().SetLocalScale({1, 1, 4});
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_FLOAT_EQ(hit.distance, 18);

    box->transform().SetPosition({1.5f, 0, 20});
    EXPECT_FALSE(Physics::Raycast(ray, hit));
    box->transform().SetEulerAngles({0, 90, 0});  // the long side now lies along x, across the ray
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_NEAR(hit.distance, 19.5f, 1e-5f);

    box->SetCenter({0, 0, 10});  // local z, scaled by 4, now points along world x: 40 units aside
    EXPECT_FALSE(Physics::Raycast(ray, hit));
    box->SetCenter({0, 0, 0});

    box->sceneObject().SetLayer(7);
    EXPECT_FALSE(Physics::Raycast(ray, hit, Physics::Infinity, LayerMask::FromLayer(2)));
    EXPECT_TRUE(Physics::Raycast(ray, hit, Physics::Infinity, LayerMask::FromLayer(7)));
}

TEST_F(RaycastVisibility, FlattenedBoxesStillStopRays) {
    // A board cell scaled flat (zero height) and a collider of zero size along one axis are thin
    // plates the ray still meets.
    MakeBox({.name = "flat", .position = {0, 0, 0}, .scale = {1, 0, 1}});
    MakeBox({.name = "plate", .position = {5, 0, 0}, .size = {1, 0, 1}});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 1, 0}, {0, -1, 0}), hit));
    EXPECT_EQ(hit.collider->name(), "flat");
    EXPECT_FLOAT_EQ(hit.distance, 1);
    EXPECT_NEAR(glm::distance(hit.normal, glm::vec3(0, 1, 0)), 0, 1e-6f);
    ASSERT_TRUE(Physics::Raycast(Ray({5, 1, 0}, {0, -1, 0}), hit));
    EXPECT_EQ(hit.collider->name(), "plate");
    EXPECT_FALSE(Physics::Raycast(Ray({5, 1, 0.6f}, {0, -1, 0}), hit));
}

}  // namespace
