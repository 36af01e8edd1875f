// Hot paths that must allocate nothing, counted by the counting allocator this test program is
// linked with: a send on the bus, and ray casts over colliders that moved since the last query.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "bench/support/BoxField.h"
#include "bench/support/CountingAllocator.h"
#include "bench/support/PingEvent.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "support/WorldTest.h"

namespace {

using bench::PingEvent;
using Listener = bench::PingListener;

using ZeroAllocation = testing_support::WorldTest;

TEST_F(ZeroAllocation, ASendAllocatesNothingAtAnyHandlerCount) {
    for (size_t handlers : {1u, 4u, 16u}) {
        std::vector<Listener> listeners(handlers);
        for (Listener& l : listeners) orvo::EventManager::RegisterHandler<&Listener::OnPing>(&l);
        PingEvent::Create(0).Send();  // the handler list exists before counting
        const size_t before = bench::AllocationCount();
        for (int i = 1; i <= 100; ++i) PingEvent::Create(i).Send();
        EXPECT_EQ(bench::AllocationCount() - before, 0u) << handlers << " handlers";
        for (const Listener& l : listeners) EXPECT_EQ(l.sum, 5050) << "every handler heard every send";
        for (Listener& l : listeners) orvo::EventManager::UnregisterHandler<&Listener::OnPing>(&l);
    }
}

TEST_F(ZeroAllocation, RayCastsOverMovingCollidersAllocateNothing) {
    engine::SceneObject* mover = engine::SceneObject::Create("mover");
    for (const bench::BoxPose& pose : bench::FieldPoses()) {
        engine::SceneObject* object = engine::SceneObject::Create("box", &mover->transform());
        object->transform().SetPositionAndRotation(pose.position, pose.rotation);
        object->AddComponent<engine::BoxCollider>(pose.size);
    }
    const bench::FieldQueries queries = bench::MakeFieldQueries();
    std::array<engine::RaycastHit, 16> hits;
    int found = 0;
    const size_t before = bench::AllocationCount();
    for (int frame = 0; frame < 10; ++frame) {
        mover->transform().SetPosition({0.01f * static_cast<float>(frame), 0, 0});  // every box's world moves
        for (const engine::Ray& ray : queries.picks)
            found += engine::Physics::Raycast(ray, bench::kFieldRayLength, engine::LayerMask::Everything(), hits);
    }
    EXPECT_EQ(bench::AllocationCount() - before, 0u);
    EXPECT_GT(found, 400) << "most picks land on a box";
}

}  // namespace
