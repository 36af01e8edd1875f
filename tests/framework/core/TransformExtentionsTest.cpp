// Capturing placements into the value records, and their JSON form.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "engine/scene/SceneObject.h"
#include "framework/core/TransformExtentions.h"
#include "support/WorldTest.h"

namespace {

using orvo::TransformData;
using orvo::TransformDataWithDirection;
using orvo::TransformDataWithDirections;
using orvo::TransformExtentions;

// Checks how a transform's placement is copied into plain value records and how these go to JSON
// and back. The fixture's parent and child have world, local and lossy values that differ, so a
// getter that reads the wrong space returns a different number. World results go through this
// comparison of each axis within 1e-5, because the quarter turn leaves rounding errors. The JSON
// tests need no world and build their records from literals.
void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

class TransformExtentionsTest : public testing_support::WorldTest {
protected:
    // A parent scaled by 2 and turned a quarter about y, at (10, 0, 0); a child at local (1, 0, 0)
    // with scale 3.
    void SetUp() override {
        WorldTest::SetUp();
        parent = engine::SceneObject::Create("Parent");
        parent->transform().SetLocalPosition({10, 0, 0});
        parent->transform().SetLocalEulerAngles({0, 90, 0});
        parent->transform().SetLocalScale(glm::vec3(2));
        // Created under the parent, so the local values set next are read in the parent's space.
        child = engine::SceneObject::Create("Child", &parent->transform());
        child->transform().SetLocalPosition({1, 0, 0});
        child->transform().SetLocalScale(glm::vec3(3));
    }
    engine::SceneObject* parent = nullptr;
    engine::SceneObject* child = nullptr;
};

TEST_F(TransformExtentionsTest, WorldLocalAndLossyScale) {
    const engine::Transform& t = child->transform();
    TransformData world = TransformExtentions::GetTransformData(t);
    ExpectNear(world.Position(), t.position());
    // Local (1, 0, 0) doubled by the parent's scale is (2, 0, 0); the quarter turn about y takes
    // +x to -z, giving (0, 0, -2), and the parent's position adds 10 to x.
    ExpectNear(world.Position(), {10, 0, -2});
    ExpectNear(world.Scale(), {3, 3, 3});  // local scale
    TransformData local = TransformExtentions::GetLocalTransformData(t);
    ExpectNear(local.Position(), {1, 0, 0});
    EXPECT_EQ(local.Rotation(), glm::quat(1, 0, 0, 0));
    TransformData lossy = TransformExtentions::GetTransformDataWithLossyScale(t);
    // The parent's 2 times the child's 3. Only the scale changes against the plain world record.
    ExpectNear(lossy.Scale(), {6, 6, 6});
    // Two unit quaternions with a dot product of 1 are the same rotation.
    EXPECT_NEAR(glm::dot(lossy.Rotation(), t.rotation()), 1.0f, 1e-6f);
}

TEST_F(TransformExtentionsTest, DirectionsFollowTheCapturedRotation) {
    const engine::Transform& t = child->transform();
    TransformDataWithDirection world = TransformExtentions::GetTransformDataWithDirection(t);
    ExpectNear(world.ray.origin, t.position());
    ExpectNear(world.ray.direction, t.forward());
    // Forward is +z, which the parent's quarter turn takes to +x. The child has no turn of its
    // own, so its local forward below stays (0, 0, 1).
    ExpectNear(world.ray.direction, {1, 0, 0});
    TransformDataWithDirection local = TransformExtentions::GetLocalTransformDataWithDirection(t);
    ExpectNear(local.ray.origin, {1, 0, 0});
    ExpectNear(local.ray.direction, {0, 0, 1});
    TransformDataWithDirections axes = TransformExtentions::GetTransformDataWithLossyScaleWithDirections(t);
    ExpectNear(axes.up, t.up());
    ExpectNear(axes.right, t.right());
    ExpectNear(axes.forward, t.forward());
    ExpectNear(axes.transformData.scale, {6, 6, 6});
}

TEST(TransformDataWithDirection, ForwardRayStartsAtThePosition) {
    TransformDataWithDirection d({1, 2, 3}, glm::quat(1, 0, 0, 0), glm::vec3(1), {0, 0, 2});
    EXPECT_EQ(d.ray.origin, glm::vec3(1, 2, 3));
    // The direction keeps its length of 2; the record does not normalize it.
    EXPECT_EQ(d.ray.direction, glm::vec3(0, 0, 2));
}

TEST(TransformData, JsonRoundTrip) {
    TransformData data{{1, 2, 3}, glm::normalize(glm::quat(0.5f, 0.5f, -0.5f, 0.5f)), {4, 5, 6}};
    // This implicit conversion works only while the JSON library can find a to_json for the
    // record.
    nlohmann::json json = data;
    EXPECT_EQ(json["rotation"].size(), 4u);
    // The JSON array ends with w, while glm's constructor takes w first, so code that copies the
    // four numbers straight across would mix up the parts.
    EXPECT_FLOAT_EQ(json["rotation"][3].get<float>(), data.rotation.w);  // x, y, z, w
    EXPECT_EQ(json.get<TransformData>(), data);
    TransformDataWithDirection withRay(data, glm::vec3(0, 1, 0));
    EXPECT_EQ(nlohmann::json(withRay).get<TransformDataWithDirection>(), withRay);
    TransformDataWithDirections withAxes{data, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}};
    EXPECT_EQ(nlohmann::json(withAxes).get<TransformDataWithDirections>(), withAxes);
}

TEST(TransformData, BadJsonNamesTheField) {
    const char* bad[] = {
        R"({"position": [1, 2], "rotation": [0, 0, 0, 1], "scale": [1, 1, 1]})",
        R"({"position": [1, 2, 3], "rotation": [0, 0, 0, 1]})",
        R"({"position": [1, 2, 3], "rotation": [0, 0, "x", 1], "scale": [1, 1, 1]})",
        R"([1, 2, 3])",
    };
    // Paired by index with the bad texts, so both arrays must keep the same length and order. The
    // last text is no object at all, and the error then names "position".
    const char* field[] = {"\"position\"", "\"scale\"", "\"rotation\"", "\"position\""};
    for (size_t i = 0; i < std::size(bad); ++i) {
        // The message is checked as well as the type, hence the try block. Another exception type,
        // such as one of the JSON library's own, is not caught here and fails the test.
        try {
            (void)nlohmann::json::parse(bad[i]).get<TransformData>();
            ADD_FAILURE() << bad[i];
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(field[i]), std::string::npos) << e.what();
        }
    }
}

}  // namespace
