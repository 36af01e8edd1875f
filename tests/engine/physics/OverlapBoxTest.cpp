// Box overlap queries: exactly the colliders a box touches, with turned query boxes and turned
// targets, touching against just apart, layers, and the caller's buffer form.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "support/WorldTest.h"

using namespace engine;

namespace {

constexpr float kHalfDiagonal = 0.70710678f;
constexpr float kGap = 0.01f;

BoxCollider* MakeBox(const std::string& name, glm::vec3 position, glm::vec3 euler = {}, glm::vec3 scale = {1, 1, 1},
                     int layer = 0) {
    SceneObject* object = SceneObject::Create(name);
    object->SetLayer(layer);
    object->transform().SetPosition(position);
    object->transform().SetEulerAngles(euler);
    object->transform().SetLocalScale(scale);
    return object->AddComponent<BoxCollider>();
}

std::vector<std::string> Sorted(const std::vector<BoxCollider*>& found) {
    std::vector<std::string> names;
    names.reserve(found.size());
    for (BoxCollider* c : found) names.push_back(c->name());
    std::sort(names.begin(), names.end());
    return names;
}

class OverlapBox : public testing_support::WorldTest {
protected:
    //   cube    unit cube at the origin
    //   diamond unit cube at (3, 0, 0) turned 45° about y: its corner nearest the cube at x 3 − 0.7071
    //   big     unit cube scaled 2 at (0, 0, 3), layer 1: faces at z 2 and 4
    //   tilted  unit cube at (0, 0, −3) turned 45° about x: its lowest edge at y −0.7071
    void SetUp() override {
        WorldTest::SetUp();
        MakeBox("cube", {0, 0, 0});
        MakeBox("diamond", {3, 0, 0}, {0, 45, 0});
        MakeBox("big", {0, 0, 3}, {}, {2, 2, 2}, 1);
        MakeBox("tilted", {0, 0, -3}, {45, 0, 0});
    }
};

struct OverlapCase {
    const char* what;
    glm::vec3 center;
    glm::vec3 halfExtents;
    glm::vec3 euler;
    LayerMask mask;
    std::vector<std::string> expected;
};

TEST_F(OverlapBox, FindsExactlyTheCollidersItTouches) {
    const glm::vec3 half{0.5f, 0.5f, 0.5f};
    const LayerMask all = LayerMask::Everything();
    // The diamond's face towards −x, −z: normal (−0.7071, 0, −0.7071) from its centre. A query box
    // turned the same way and centred one unit out along that normal lies face to face with it.
    const glm::vec3 diamondNormal{-kHalfDiagonal, 0, kHalfDiagonal};
    const glm::vec3 faceToFace = glm::vec3(3, 0, 0) + diamondNormal;
    const std::vector<OverlapCase> cases = {
        {"face touching", {1, 0, 0}, half, {}, all, {"cube"}},
        {"face just apart", {1 + kGap, 0, 0}, half, {}, all, {}},
        {"overlapping", {0.7f, 0.2f, 0}, half, {}, all, {"cube"}},
        {"inside", {0, 0, 0}, {0.1f, 0.1f, 0.1f}, {}, all, {"cube"}},
        {"a point inside", {0.2f, -0.3f, 0.4f}, {0, 0, 0}, {}, all, {"cube"}},
        {"around everything", {0, 0, 0}, {10, 10, 10}, {}, all, {"big", "cube", "diamond", "tilted"}},
        {"layer filter", {0, 0, 0}, {10, 10, 10}, {}, LayerMask::FromLayer(1), {"big"}},
        {"no layer", {0, 0, 0}, {10, 10, 10}, {}, LayerMask::Nothing(), {}},
        {"touching a turned target's corner", {3 - kHalfDiagonal - 0.5f, 0, 0}, half, {}, all, {"diamond"}},
        {"just apart from the corner", {3 - kHalfDiagonal - 0.5f - kGap, 0, 0}, half, {}, all, {}},
        {"turned query touching a face with its corner", {0.5f + kHalfDiagonal, 0, 0}, half, {0, 45, 0}, all, {"cube"}},
        {"turned query just apart", {0.5f + kHalfDiagonal + kGap, 0, 0}, half, {0, 45, 0}, all, {}},
        {"turned query face to face with a turned target", faceToFace, half, {0, 45, 0}, all, {"diamond"}},
        {"turned query just apart from a turned target", faceToFace + diamondNormal * kGap, half, {0, 45, 0}, all, {}},
        {"between cube and big, touching both", {0, 0, 1.25f}, {0.5f, 0.5f, 0.75f}, {}, all, {"big", "cube"}},
        // The tilted cube's lowest edge runs along x at y −0.7071: a flat query below touches it.
        {"under the tilted edge", {0, -kHalfDiagonal - 0.5f, -3}, half, {}, all, {"tilted"}},
        {"just under the tilted edge", {0, -kHalfDiagonal - 0.5f - kGap, -3}, half, {}, all, {}},
        // Its box of bounds reaches further than its edge: a query in that corner touches nothing.
        {"in the tilted cube's bounds but off its faces", {0, -0.6f, -3 + 0.6f}, {0.05f, 0.05f, 0.05f}, {}, all, {}},
    };
    for (const OverlapCase& c : cases) {
        SCOPED_TRACE(c.what);
        glm::quat rotation = QuatFromEuler(c.euler);
        EXPECT_EQ(Sorted(Physics::OverlapBox(c.center, c.halfExtents, rotation, c.mask)), c.expected);
        std::array<BoxCollider*, 8> buffer{};
        int count = Physics::OverlapBox(c.center, c.halfExtents, rotation, c.mask, buffer);
        EXPECT_EQ(Sorted(std::vector<BoxCollider*>(buffer.begin(), buffer.begin() + count)), c.expected);
    }
}

TEST_F(OverlapBox, BufferFormStopsWhenFull) {
    std::array<BoxCollider*, 2> two{};
    EXPECT_EQ(Physics::OverlapBox({0, 0, 0}, {10, 10, 10}, {1, 0, 0, 0}, LayerMask::Everything(), two), 2);
    EXPECT_EQ(two[0]->name(), "cube");  // the order colliders were enabled in
    EXPECT_EQ(two[1]->name(), "diamond");
    EXPECT_EQ(
        Physics::OverlapBox({0, 0, 0}, {10, 10, 10}, {1, 0, 0, 0}, LayerMask::Everything(), std::span<BoxCollider*>()),
        0);
}

TEST_F(OverlapBox, ADoorBoxFindsItselfAndTheDoorsItMeets) {
    // Doors are thin boxes on room edges; two rooms side by side put their doors face to face.
    BoxCollider* left = MakeBox("leftDoor", {10, 0, 0}, {}, {0.2f, 1, 0.6f});
    BoxCollider* right = MakeBox("rightDoor", {10.2f, 0, 0}, {}, {0.2f, 1, 0.6f});
    MakeBox("farDoor", {10.4f + kGap, 0, 0}, {}, {0.2f, 1, 0.6f});
    Bounds b = left->bounds();
    std::vector<BoxCollider*> found = Physics::OverlapBox(b.center, b.extents());
    EXPECT_EQ(Sorted(found), (std::vector<std::string>{"leftDoor", "rightDoor"}));
    EXPECT_NE(std::find(found.begin(), found.end(), right), found.end());
}

TEST_F(OverlapBox, SeesTargetsTurnedAndScaledThroughTheirParents) {
    SceneObject* parent = SceneObject::Create("parent");
    parent->transform().SetPosition({20, 0, 0});
    parent->transform().SetEulerAngles({0, 90, 0});
    parent->transform().SetLocalScale({3, 1, 1});  // stretches the child's local x, which is world −z
    SceneObject* child = SceneObject::Create("child", &parent->transform());
    child->AddComponent<BoxCollider>();
    // The child spans z from −1.5 to 1.5 and x from 19.5 to 20.5.
    EXPECT_EQ(Sorted(Physics::OverlapBox({20, 0, 1.5f + 0.1f}, {0.1f, 0.1f, 0.1f})),
              (std::vector<std::string>{"child"}));
    EXPECT_TRUE(Physics::OverlapBox({20, 0, 1.5f + 0.1f + kGap}, {0.1f, 0.1f, 0.1f}).empty());
    EXPECT_TRUE(Physics::OverlapBox({20.5f + 0.1f + kGap, 0, 0}, {0.1f, 0.1f, 0.1f}).empty());
}

TEST_F(OverlapBox, NegativeHalfExtentsAreRefused) {
    EXPECT_THROW(Physics::OverlapBox({0, 0, 0}, {1, -1, 1}), std::invalid_argument);
}

}  // namespace
