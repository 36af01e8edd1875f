// Bullet's collision world as the ray casts' peer: the same boxes as ours, the same rays, and a
// check that both find the same box at the same distance before Bullet's time means anything.
// The physics benchmarks (a field of boxes, the largest shipped board) share it.
#pragma once

#include <benchmark/benchmark.h>

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Ray.h"
#include "support/CountingAllocator.h"

namespace bench {

inline btVector3 Bt(glm::vec3 v) { return {v.x, v.y, v.z}; }

// The heap allocations per query, and the queries as items.
inline void ReportAllocations(benchmark::State& state, size_t before) {
    state.counters["allocs/query"] =
        benchmark::Counter(static_cast<double>(AllocationCount() - before), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations());
}

class BulletPeer {
public:
    // A box of half extents `half` placed by `pose`, standing for `collider` in our world.
    void Add(const engine::BoxCollider* collider, btVector3 half, const btTransform& pose, bool noMargin = false) {
        auto shape = std::make_unique<btBoxShape>(half);
        if (noMargin) shape->setMargin(0);
        auto body = std::make_unique<btCollisionObject>();
        body->setCollisionShape(shape.get());
        body->setWorldTransform(pose);
        _world.addCollisionObject(body.get());
        _colliders.push_back(collider);
        _shapes.push_back(std::move(shape));
        _objects.push_back(std::move(body));
    }
    // After the last Add.
    void Ready() { _world.updateAabbs(); }

    btCollisionWorld& world() { return _world; }
    size_t size() const { return _objects.size(); }

    // The share of rays on which our nearest hit and Bullet's closest hit agree: the same box at
    // the same distance, or no hit for both. Bullet's ray cast against convex shapes converges to
    // a tolerance of its collision margin, so a ray grazing an edge can differ; more than a few
    // such rays means the two worlds do not hold the same boxes and the comparison measures nothing.
    double Agreeing(const std::vector<engine::Ray>& rays, float length) {
        int agree = 0;
        for (const engine::Ray& ray : rays) {
            engine::RaycastHit hit;
            const bool ours = engine::Physics::Raycast(ray, hit, length);
            btVector3 from = Bt(ray.origin()), to = Bt(ray.GetPoint(length));
            btCollisionWorld::ClosestRayResultCallback closest(from, to);
            _world.rayTest(from, to, closest);
            if (!ours || !closest.hasHit()) {
                agree += ours == closest.hasHit();
                continue;
            }
            const auto at = std::find(_colliders.begin(), _colliders.end(), hit.collider.Get()) - _colliders.begin();
            agree += at < static_cast<std::ptrdiff_t>(_objects.size()) &&
                     _objects[static_cast<size_t>(at)].get() == closest.m_collisionObject &&
                     std::abs(hit.distance - closest.m_closestHitFraction * length) < 0.01f;
        }
        return static_cast<double>(agree) / static_cast<double>(rays.size());
    }

    // Bullet's closest hit of each ray in turn, timed; skipped when the worlds disagree.
    void TimeClosest(benchmark::State& state, const std::vector<engine::Ray>& rays, float length, const char* counter) {
        const double agreeing = Agreeing(rays, length);
        if (agreeing < 0.9) {
            state.SkipWithError("our nearest hits and Bullet's closest hits differ on more than grazing rays");
            return;
        }
        state.counters[counter] = agreeing;
        size_t i = 0, before = AllocationCount();
        for (auto _ : state) {
            const engine::Ray& ray = rays[i++ % rays.size()];
            btVector3 from = Bt(ray.origin()), to = Bt(ray.GetPoint(length));
            btCollisionWorld::ClosestRayResultCallback closest(from, to);
            _world.rayTest(from, to, closest);
            benchmark::DoNotOptimize(closest.m_closestHitFraction);
        }
        ReportAllocations(state, before);
    }

private:
    btDefaultCollisionConfiguration _configuration;
    btCollisionDispatcher _dispatcher{&_configuration};
    btDbvtBroadphase _broadphase;
    btCollisionWorld _world{&_dispatcher, &_broadphase, &_configuration};
    std::vector<const engine::BoxCollider*> _colliders;
    std::vector<std::unique_ptr<btBoxShape>> _shapes;
    std::vector<std::unique_ptr<btCollisionObject>> _objects;
};

// The benchmark program's main, with Bullet's allocations counted too.
inline int RunBenchmarksCountingBullet(int argc, char** argv) {
    btAlignedAllocSetCustom([](size_t size) { return CountedAlloc(size); }, [](void* p) { std::free(p); });
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
