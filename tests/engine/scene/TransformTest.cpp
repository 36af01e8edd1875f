// Transform math: world and local placement, reparenting, Euler angles, directions.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/scene/SceneObject.h"
#include "support/WorldTest.h"

namespace {

using testing_support::WorldTest;
using TransformTest = WorldTest;

bool Near(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) { return glm::all(glm::epsilonEqual(a, b, eps)); }

TEST_F(TransformTest, EulerAnglesRoundTrip) {
    const glm::vec3 cases[] = {{0, 0, 0}, {0, 90, 0}, {30, 45, 60}, {10, 200, 350}, {80, 10, 20}, {0, 0, 270}};
    for (glm::vec3 e : cases) {
        glm::vec3 back = engine::EulerFromQuat(engine::QuatFromEuler(e));
        glm::quat a = engine::QuatFromEuler(e), b = engine::QuatFromEuler(back);
        EXPECT_GT(std::abs(glm::dot(a, b)), 0.9999f) << e.x << "," << e.y << "," << e.z;
    }
    EXPECT_TRUE(Near(engine::EulerFromQuat(engine::QuatFromEuler({0, 90, 0})), {0, 90, 0}));
}

TEST_F(TransformTest, DirectionsFollowRotation) {
    auto& t = engine::SceneObject::Create("t")->transform();
    t.SetEulerAngles({0, 90, 0});
    EXPECT_TRUE(Near(t.forward(), {1, 0, 0}));
    EXPECT_TRUE(Near(t.right(), {0, 0, -1}));
    t.SetEulerAngles({90, 0, 0});
    EXPECT_TRUE(Near(t.forward(), {0, -1, 0})) << "pitching down by 90 looks at the ground";
}

TEST_F(TransformTest, ChildWorldPlacementComposesParent) {
    auto* parent = engine::SceneObject::Create("parent");
    auto* child = engine::SceneObject::Create("child", &parent->transform());
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetEulerAngles({0, 90, 0});
    parent->transform().SetLocalScale(glm::vec3(2));
    child->transform().SetLocalPosition({0, 0, 1});
    EXPECT_TRUE(Near(child->transform().position(), {12, 0, 0}));
    child->transform().SetPosition({10, 5, 0});
    EXPECT_TRUE(Near(child->transform().localPosition(), {0, 2.5f, 0}));
    EXPECT_TRUE(
        Near(parent->transform().InverseTransformPoint(parent->transform().TransformPoint({1, 2, 3})), {1, 2, 3}));
}

TEST_F(TransformTest, SetParentKeepsWorldPlacementOnlyWhenAsked) {
    auto* parent = engine::SceneObject::Create("parent");
    parent->transform().SetPosition({5, 0, 0});
    parent->transform().SetEulerAngles({0, 45, 0});
    auto* a = engine::SceneObject::Create("a");
    auto* b = engine::SceneObject::Create("b");
    a->transform().SetPosition({1, 1, 1});
    b->transform().SetPosition({1, 1, 1});
    a->transform().SetParent(&parent->transform(), true);
    b->transform().SetParent(&parent->transform(), false);
    EXPECT_TRUE(Near(a->transform().position(), {1, 1, 1}));
    EXPECT_TRUE(Near(b->transform().localPosition(), {1, 1, 1}));
    EXPECT_FALSE(Near(b->transform().position(), {1, 1, 1}));
    a->transform().SetParent(nullptr, true);
    EXPECT_TRUE(Near(a->transform().position(), {1, 1, 1}));
    EXPECT_EQ(a->transform().parent(), nullptr);
}

TEST_F(TransformTest, SiblingOrder) {
    auto* parent = engine::SceneObject::Create("parent");
    auto* a = engine::SceneObject::Create("a", &parent->transform());
    auto* b = engine::SceneObject::Create("b", &parent->transform());
    auto* c = engine::SceneObject::Create("c", &parent->transform());
    a->transform().SetAsLastSibling();
    EXPECT_EQ(parent->transform().GetChild(0), &b->transform());
    EXPECT_EQ(parent->transform().GetChild(2), &a->transform());
    c->transform().SetAsFirstSibling();
    EXPECT_EQ(c->transform().GetSiblingIndex(), 0);
    EXPECT_EQ(parent->transform().Find("b"), &b->transform());
    EXPECT_EQ(parent->transform().Find("zzz"), nullptr);
}

}  // namespace
