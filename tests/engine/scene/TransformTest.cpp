// Transform math: world and local placement, reparenting, Euler angles, directions.
#include <gtest/gtest.h>

#include <functional>

#include <glm/gtc/epsilon.hpp>

#include "engine/scene/SceneObject.h"
#include "support/WorldTest.h"

namespace {

using testing_support::WorldTest;
using TransformTest = WorldTest;

// Compares component by component with an absolute tolerance, so a difference must stay below eps
// on x, y and z alike. Euler angles that mean the same turn, such as 0 and 360, do not count as
// near.
bool Near(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) { return glm::all(glm::epsilonEqual(a, b, eps)); }

// The angles that come back may differ from those put in, since several triples describe one
// rotation (350 about z is also -10). The loop therefore turns both triples into quaternions and
// compares those.
TEST_F(TransformTest, EulerAnglesRoundTrip) {
    const glm::vec3 cases[] = {{0, 0, 0}, {0, 90, 0}, {30, 45, 60}, {10, 200, 350}, {80, 10, 20}, {0, 0, 270}};
    for (glm::vec3 e : cases) {
        glm::vec3 back = engine::EulerFromQuat(engine::QuatFromEuler(e));
        glm::quat a = engine::QuatFromEuler(e), b = engine::QuatFromEuler(back);
        // q and -q are the same rotation, hence the absolute value. A dot above 0.9999 allows the
        // two to differ by about 1.6 degrees.
        EXPECT_GT(std::abs(glm::dot(a, b)), 0.9999f) << e.x << "," << e.y << "," << e.z;
    }
    // Here the angles themselves must come back, which the loop above does not ask for.
    EXPECT_TRUE(Near(engine::EulerFromQuat(engine::QuatFromEuler({0, 90, 0})), {0, 90, 0}));
}

TEST_F(TransformTest, DirectionsFollowRotation) {
    auto& t = engine::SceneObject::Create("t")->transform();
    t.SetEulerAngles({0, 90, 0});
    // A positive turn of 90 about y carries +z to +x and +x to -z.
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
    // Scale applies first, then rotation, then translation: (0, 0, 1) doubles to (0, 0, 2), the
    // turn about y makes it (2, 0, 0), and the parent's position brings it to (12, 0, 0).
    EXPECT_TRUE(Near(child->transform().position(), {12, 0, 0}));
    child->transform().SetPosition({10, 5, 0});
    // The reverse path: the world offset from the parent is (0, 5, 0), the turn about y leaves it
    // alone, and dividing by the scale of 2 gives 2.5.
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
    // With true the local values are recomputed so that the world placement stays; with false they
    // are kept as they are and the world placement changes with the new parent.
    a->transform().SetParent(&parent->transform(), true);
    b->transform().SetParent(&parent->transform(), false);
    EXPECT_TRUE(Near(a->transform().position(), {1, 1, 1}));
    EXPECT_TRUE(Near(b->transform().localPosition(), {1, 1, 1}));
    // The 45 degree turn takes (1, 1, 1) to about (1.414, 1, 0), so b now stands near (6.414, 1,
    // 0).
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
    // Children start in creation order a, b, c; this makes it b, c, a, and moving c to the front
    // below leaves c, b, a.
    a->transform().SetAsLastSibling();
    EXPECT_EQ(parent->transform().GetChild(0), &b->transform());
    EXPECT_EQ(parent->transform().GetChild(2), &a->transform());
    c->transform().SetAsFirstSibling();
    EXPECT_EQ(c->transform().GetSiblingIndex(), 0);
    EXPECT_EQ(parent->transform().Find("b"), &b->transform());
    EXPECT_EQ(parent->transform().Find("zzz"), nullptr);
}

// The world matrix composed afresh from the local values up the chain, as a reference for the cache.
glm::mat4 Composed(const engine::Transform& t) {
    // Scaling the three rotation columns gives rotation times scale, and the fourth column adds
    // the translation. Only local getters are read, so the result does not lean on the cached
    // world values under test.
    glm::mat4 local = glm::mat4_cast(t.localRotation());
    local[0] *= t.localScale().x;
    local[1] *= t.localScale().y;
    local[2] *= t.localScale().z;
    local[3] = glm::vec4(t.localPosition(), 1);
    // The parent's matrix stands on the left, so a point passes through the child's own placement
    // before the ancestors'.
    return t.parent() ? Composed(*t.parent()) * local : local;
}

bool NearMatrix(const glm::mat4& a, const glm::mat4& b) {
    for (int c = 0; c < 4; ++c)
        if (!glm::all(glm::epsilonEqual(a[c], b[c], 1e-4f))) return false;
    return true;
}

// Each change is applied on top of those before it, and the leaf and middle are then compared with
// a fresh composition. The order matters: "other moves" reaches the leaf only while middle hangs
// under other.
TEST_F(TransformTest, CachedWorldPlacementFollowsEveryChangeAboveIt) {
    auto* top = engine::SceneObject::Create("top");
    auto* middle = engine::SceneObject::Create("middle", &top->transform());
    auto* leaf = engine::SceneObject::Create("leaf", &middle->transform());
    auto* other = engine::SceneObject::Create("other");
    other->transform().SetPosition({0, 7, 0});
    // Off middle's origin, so that turning or scaling an ancestor moves the leaf as well.
    leaf->transform().SetLocalPosition({1, 0, 0});
    engine::Transform& t = top->transform();
    engine::Transform& m = middle->transform();
    engine::Transform& l = leaf->transform();

    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"top moves",
         [&] {
             t.SetPosition({3, 0, 0});
         }},
        {"top turns",
         [&] {
             t.SetEulerAngles({0, 90, 0});
         }},
        {"top scales",
         [&] {
             t.SetLocalScale({2, 1, 3});
         }},
        {"middle moves locally",
         [&] {
             m.SetLocalPosition({0, 0, 2});
         }},
        {"middle turns locally",
         [&] {
             m.SetLocalRotation(engine::QuatFromEuler({30, 0, 0}));
         }},
        {"middle set in world",
         [&] {
             // World setters must also end up in the local values, because Composed reads nothing
             // else.
             m.SetPositionAndRotation({1, 1, 1}, engine::QuatFromEuler({0, 0, 45}));
         }},
        {"leaf set in world",
         [&] {
             l.SetPosition({5, 5, 5});
         }},
        {"top translates",
         [&] {
             t.Translate({0, -1, 0});
         }},
        {"middle rotates",
         [&] {
             m.Rotate({0, 10, 0});
         }},
        {"top looks",
         [&] {
             t.LookAt({10, 0, 10});
         }},
        {"middle moves under other", [&] { m.SetParent(&other->transform(), false); }},
        {"other moves",
         [&] {
             other->transform().SetPosition({0, 2, 9});
         }},
        {"middle back, kept in place", [&] { m.SetParent(&t, true); }},
        {"middle becomes a root", [&] { m.SetParent(nullptr, false); }},
    };
    for (const auto& c : changes) {
        (void)l.position();  // read first, so a stale cache would show
        c.change();
        EXPECT_TRUE(NearMatrix(l.localToWorldMatrix(), Composed(l))) << c.what;
        EXPECT_TRUE(NearMatrix(m.localToWorldMatrix(), Composed(m))) << c.what;
        EXPECT_TRUE(Near(l.position(), glm::vec3(Composed(l)[3]))) << c.what;
        // The product of local rotations from the chain's root down to the leaf. The chain is at
        // most three long, and identity (w comes first) stands in once middle has no parent.
        // Taking the rotation from the matrix would not do, as top's uneven scale can shear it.
        const glm::quat expected =
            (l.parent() && l.parent()->parent() ? l.parent()->parent()->localRotation() : glm::quat(1, 0, 0, 0)) *
            m.localRotation() * l.localRotation();
        EXPECT_GT(std::abs(glm::dot(l.rotation(), expected)), 0.9999f) << c.what;
    }
}

TEST_F(TransformTest, WorldVersionMovesOnEveryChangeToTheSubtreeAbove) {
    auto* parent = engine::SceneObject::Create("parent");
    auto* child = engine::SceneObject::Create("child", &parent->transform());
    engine::Transform& c = child->transform();
    // The watch is on the child alone, yet the parent's move below has to raise the count.
    child->transform().AddWatch();
    const uint32_t v0 = c.worldVersion();
    // The counter is static and shared by all transforms, so the test compares it with an earlier
    // reading and never with a fixed number.
    const uint64_t w0 = engine::Transform::watchedChanges();
    (void)c.position();
    parent->transform().SetPosition({1, 0, 0});
    EXPECT_NE(c.worldVersion(), v0) << "a parent's move reaches the child";
    EXPECT_GT(engine::Transform::watchedChanges(), w0);

    // Read again after the move, so that the layer change alone must account for the next
    // difference.
    const uint32_t v1 = c.worldVersion();
    child->SetLayer(3);
    EXPECT_NE(c.worldVersion(), v1) << "a layer change counts for caches that keep the layer";

    c.RemoveWatch();
    (void)c.position();
    // Taken after the watch is removed, so the parent's second move is the one thing that could
    // still raise it.
    const uint64_t w1 = engine::Transform::watchedChanges();
    parent->transform().SetPosition({2, 0, 0});
    EXPECT_EQ(engine::Transform::watchedChanges(), w1) << "unwatched changes are not counted";
}

}  // namespace
