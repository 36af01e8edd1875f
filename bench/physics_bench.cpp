// Physics query costs over 300 boxes: our ray casts and box overlaps beside Bullet's collision
// world over the same boxes, with the heap allocations each query makes counted.
#include <benchmark/benchmark.h>

#include "support/BoxField.h"
#include "support/BulletPeer.h"
#include "support/CountingAllocator.h"

#include <array>
#include <memory>
#include <vector>

#include "backends/headless/HeadlessRuntime.h"
#include "engine/core/Context.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"

namespace {

using bench::BoxPose;
// The field spans only 28.5 by 21 units, so this length never cuts a ray short of a box it would
// meet.
constexpr float kRayLength = bench::kFieldRayLength;

using bench::Bt;
using bench::ReportAllocations;

// One field of boxes loaded into three rivals in a single pass: scene colliders, Bullet and the
// flat scan. All take the same poses in the same order, so their timings answer the same question.
// A box added to one must be added to the others.
struct Worlds {
    std::unique_ptr<engine::HeadlessRuntime> runtime;
    bench::BulletPeer bullet;

    bench::FlatSlabScan flat;
    std::vector<engine::Ray> picks, across;
    std::vector<BoxPose> probes;

    Worlds() {
        runtime = std::make_unique<engine::HeadlessRuntime>();
        for (const BoxPose& pose : bench::FieldPoses()) {
            flat.Add(pose);
            engine::SceneObject* object = engine::SceneObject::Create("box");
            object->transform().SetPositionAndRotation(pose.position, pose.rotation);
            const engine::BoxCollider* collider = object->AddComponent<engine::BoxCollider>(pose.size);
            // Bullet wants half extents, so a side of 1.0 goes in as 0.5. The collider pointer
            // goes along so that the agreement check can match our hit to Bullet's object.
            bullet.Add(collider, Bt(pose.size * 0.5f),
                       btTransform(btQuaternion(pose.rotation.x, pose.rotation.y, pose.rotation.z, pose.rotation.w),
                                   Bt(pose.position)));
        }
        // Refreshes the bounds Bullet culls by, so it comes after the last box.
        bullet.Ready();

        bench::FieldQueries queries = bench::MakeFieldQueries();
        picks = std::move(queries.picks);
        across = std::move(queries.across);
        probes = std::move(queries.probes);
    }
};

// Built on the first call and reused by each later run, then deliberately left undeleted, so no
// teardown happens at exit. Benchmarks call it before they read the allocation count, which keeps
// the building out of their figures.
Worlds& Shared() {
    static Worlds* worlds = new Worlds();
    return *worlds;
}

// The benchmark's argument picks the set: 0 for picks, anything else for across. SetLabel must
// follow the same mapping.
const std::vector<engine::Ray>& Rays(const benchmark::State& state) {
    return state.range(0) == 0 ? Shared().picks : Shared().across;
}

void SetLabel(benchmark::State& state) { state.SetLabel(state.range(0) == 0 ? "picks" : "across a row"); }

void Ours_RaycastNearest(benchmark::State& state) {
    SetLabel(state);
    const auto& rays = Rays(state);
    std::array<engine::RaycastHit, 1> hits;
    // The count is read once the rays and the buffer are ready, so only the loop's allocations are
    // reported. The index wraps: with 64 rays, query 64 casts ray 0 again.
    size_t i = 0, before = bench::AllocationCount();
    for (auto _ : state) {
        int count =
            engine::Physics::Raycast(rays[i++ % rays.size()], kRayLength, engine::LayerMask::Everything(), hits);
        benchmark::DoNotOptimize(count);
    }
    ReportAllocations(state, before);
}
BENCHMARK(Ours_RaycastNearest)->Arg(0)->Arg(1);

void Ours_RaycastSpan16(benchmark::State& state) {
    SetLabel(state);
    const auto& rays = Rays(state);
    // A row holds 20 boxes, so 16 slots may be fewer than a ray across it could meet. The buffer
    // is reused by every query and costs no heap itself.
    std::array<engine::RaycastHit, 16> hits;
    size_t i = 0, before = bench::AllocationCount();
    for (auto _ : state) {
        int count =
            engine::Physics::Raycast(rays[i++ % rays.size()], kRayLength, engine::LayerMask::Everything(), hits);
        benchmark::DoNotOptimize(count);
    }
    ReportAllocations(state, before);
}
BENCHMARK(Ours_RaycastSpan16)->Arg(0)->Arg(1);

void Ours_RaycastAll(benchmark::State& state) {
    SetLabel(state);
    const auto& rays = Rays(state);
    size_t i = 0, before = bench::AllocationCount();
    for (auto _ : state) {
        // The result is built and destroyed inside the loop, so its storage counts towards both
        // the time and the allocations.
        auto hits = engine::Physics::RaycastAll(rays[i++ % rays.size()], kRayLength);
        benchmark::DoNotOptimize(hits.data());
    }
    ReportAllocations(state, before);
}
BENCHMARK(Ours_RaycastAll)->Arg(0)->Arg(1);

// The peer with nothing but the exact test: every box's three slabs, one flat array.
void FlatScan_RaycastNearest(benchmark::State& state) {
    SetLabel(state);
    const auto& rays = Rays(state);
    const bench::FlatSlabScan& flat = Shared().flat;
    size_t i = 0, before = bench::AllocationCount();
    for (auto _ : state) {
        // Tests all 300 boxes whatever the ray, and gives index -1 when none is hit.
        bench::FlatSlabScan::Hit hit = flat.Nearest(rays[i++ % rays.size()], kRayLength);
        benchmark::DoNotOptimize(hit);
    }
    ReportAllocations(state, before);
}
BENCHMARK(FlatScan_RaycastNearest)->Arg(0)->Arg(1);

void Bullet_RayTestClosest(benchmark::State& state) {
    SetLabel(state);
    // Before timing, both worlds cast every ray, and the run is skipped if under 90% agree: 58 of
    // 64 passes, 57 does not.
    Shared().bullet.TimeClosest(state, Rays(state), kRayLength, "agreeing rays");
}
BENCHMARK(Bullet_RayTestClosest)->Arg(0)->Arg(1);

void Bullet_RayTestAllHits(benchmark::State& state) {
    SetLabel(state);
    const auto& rays = Rays(state);
    btCollisionWorld& world = Shared().bullet.world();
    size_t i = 0, before = bench::AllocationCount();
    for (auto _ : state) {
        const engine::Ray& ray = rays[i++ % rays.size()];
        // Bullet casts a segment between two points, not a direction with a length.
        btVector3 from = Bt(ray.origin()), to = Bt(ray.GetPoint(kRayLength));
        // The callback gathers hits as it goes, so each query needs a fresh one or it would carry
        // the last ray's hits.
        btCollisionWorld::AllHitsRayResultCallback all(from, to);
        world.rayTest(from, to, all);
        benchmark::DoNotOptimize(all.m_hitFractions.size());
    }
    ReportAllocations(state, before);
}
BENCHMARK(Bullet_RayTestAllHits)->Arg(0)->Arg(1);

void Ours_OverlapBox(benchmark::State& state) {
    const auto& probes = Shared().probes;
    size_t i = 0, before = bench::AllocationCount();
    for (auto _ : state) {
        const BoxPose& p = probes[i++ % probes.size()];
        auto found = engine::Physics::OverlapBox(p.position, p.size * 0.5f, p.rotation);
        benchmark::DoNotOptimize(found.data());
    }
    ReportAllocations(state, before);
}
BENCHMARK(Ours_OverlapBox);

void Ours_OverlapBoxSpan(benchmark::State& state) {
    const auto& probes = Shared().probes;
    std::array<engine::BoxCollider*, 16> found;
    size_t i = 0, before = bench::AllocationCount();
    for (auto _ : state) {
        const BoxPose& p = probes[i++ % probes.size()];
        int count =
            engine::Physics::OverlapBox(p.position, p.size * 0.5f, p.rotation, engine::LayerMask::Everything(), found);
        benchmark::DoNotOptimize(count);
    }
    ReportAllocations(state, before);
}
BENCHMARK(Ours_OverlapBoxSpan);

// Counts contact points, not boxes: one box touching at four points adds four.
struct CountContacts : btCollisionWorld::ContactResultCallback {
    int contacts = 0;
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        ++contacts;
        return 0;
    }
};

// For scale: Bullet's contact test of a box against the world, which also builds contact points.
void Bullet_ContactTest(benchmark::State& state) {
    Worlds& w = Shared();
    // Half of the probes' 2 × 1 × 0.5 size, written out by hand. All probes share that size, so
    // one shape serves and only the transform changes; a new probe size must be changed here too.
    btBoxShape shape(btVector3(1, 0.5f, 0.25f));
    // Never added to the world, so the other benchmarks don't meet it. It keeps a bare pointer to
    // the shape, which must outlive it.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    size_t i = 0, before = bench::AllocationCount();
    for (auto _ : state) {
        const BoxPose& p = w.probes[i++ % w.probes.size()];
        probe.setWorldTransform(
            btTransform(btQuaternion(p.rotation.x, p.rotation.y, p.rotation.z, p.rotation.w), Bt(p.position)));
        CountContacts contacts;
        w.bullet.world().contactTest(&probe, contacts);
        benchmark::DoNotOptimize(contacts.contacts);
    }
    ReportAllocations(state, before);
}
BENCHMARK(Bullet_ContactTest);

}  // namespace

// Replaces the usual benchmark main because Bullet's allocation hook has to be set before the
// first benchmark builds the shared worlds.
int main(int argc, char** argv) { return bench::RunBenchmarksCountingBullet(argc, argv); }
