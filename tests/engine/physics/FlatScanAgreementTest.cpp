// Our nearest hit on every ray of the physics benchmark is the plain flat slab scan's: the same
// collider at the same distance, before and after the boxes move (the world box table refreshes).
#include <gtest/gtest.h>

#include <vector>

#include "bench/support/BoxField.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "support/WorldTest.h"

using namespace engine;

namespace {

class FlatScanAgreement : public testing_support::WorldTest {
protected:
    FlatScanAgreement() {
        mover = SceneObject::Create("mover");
        for (const bench::BoxPose& pose : bench::FieldPoses()) {
            SceneObject* object = SceneObject::Create("box", &mover->transform());
            object->transform().SetPositionAndRotation(pose.position, pose.rotation);
            colliders.push_back(object->AddComponent<BoxCollider>(pose.size));
        }
    }

    // Every ray of both sets, against a scan of the colliders' world boxes as they now stand.
    void ExpectAgreement(const char* when) {
        bench::FlatSlabScan flat;
        for (const BoxCollider* collider : colliders) flat.Add(*collider);
        const bench::FieldQueries queries = bench::MakeFieldQueries();
        int hits = 0;
        for (const auto* rays : {&queries.picks, &queries.across}) {
            for (size_t r = 0; r < rays->size(); ++r) {
                const Ray& ray = (*rays)[r];
                const bench::FlatSlabScan::Hit expected = flat.Nearest(ray, bench::kFieldRayLength);
                RaycastHit hit;
                const bool found = Physics::Raycast(ray, hit, bench::kFieldRayLength);
                ASSERT_EQ(found, expected.index >= 0) << when << ", ray " << r;
                if (!found) continue;
                ++hits;
                EXPECT_EQ(hit.collider.Get(), colliders[static_cast<size_t>(expected.index)]) << when << ", ray " << r;
                EXPECT_NEAR(hit.distance, expected.distance, 1e-4f * (1 + expected.distance)) << when << ", ray " << r;
            }
        }
        // The picks all land on the field and most skimming rays meet a row: a scan that finds
        // nothing would agree with a broken one.
        EXPECT_GT(hits, 96) << when;
    }

    SceneObject* mover = nullptr;
    std::vector<BoxCollider*> colliders;
};

TEST_F(FlatScanAgreement, NearestHitIsTheFlatScansOnEveryBenchmarkRay) {
    ExpectAgreement("as made");

    // The whole field through its parent, then single boxes: every world box must follow.
    mover->transform().SetPosition({0.4f, 0, -0.3f});
    mover->transform().SetEulerAngles({0, 3, 0});
    ExpectAgreement("after the parent moved");

    for (size_t i = 0; i < colliders.size(); i += 17) {
        Transform& t = colliders[i]->transform();
        t.SetLocalPosition(t.localPosition() + glm::vec3(0.3f, 0.2f, -0.25f));
        t.SetLocalScale({1.3f, 0.8f, 1.1f});
    }
    colliders[40]->SetSize({2, 2, 2});
    ExpectAgreement("after single boxes moved and grew");
}

}  // namespace
