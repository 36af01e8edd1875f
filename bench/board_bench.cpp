// Ray casts over the largest shipped board as the game stands while a room is held over it: our
// nearest hit beside Bullet's collision world and the plain flat slab scan over the same boxes
// (every enabled collider's world box), with the heap allocations each query makes counted.
#include <benchmark/benchmark.h>

#include "support/BoardRays.h"
#include "support/BoxField.h"
#include "support/CountingAllocator.h"
#include "support/DraggedLevel.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Context.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Find.h"

namespace {
void* BulletAlloc(size_t size) { return bench::CountedAlloc(size); }
void BulletFree(void* p) { std::free(p); }
}  // namespace

namespace {

constexpr float kRayLength = bench::kBoardRayLength;

btVector3 Bt(glm::vec3 v) { return {v.x, v.y, v.z}; }

struct Board {
    std::unique_ptr<bench::DraggedLevel> level;
    std::vector<engine::BoxCollider*> colliders;

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    bench::FlatSlabScan flat;
    std::vector<engine::Ray> picks, fits;

    Board() : level(std::make_unique<bench::DraggedLevel>(std::filesystem::path(HOUSE_BENCH_CONTENT_DIR))) {
        for (engine::BoxCollider* collider : engine::FindObjectsOfType<engine::BoxCollider>()) {
            if (!collider->isActiveAndEnabled()) continue;
            colliders.push_back(collider);
            flat.Add(*collider);
            // Bullet's box: the world box's edges as its turn, their lengths as its half extents,
            // without the collision margin (the game's floor tiles are thinner than it).
            const bench::FlatSlabScan::Box& box = flat.boxes().back();
            btMatrix3x3 turn;
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) turn[j][i] = box.axis[i][j];
            auto shape = std::make_unique<btBoxShape>(btVector3(box.half[0], box.half[1], box.half[2]));
            shape->setMargin(0);
            auto body = std::make_unique<btCollisionObject>();
            body->setCollisionShape(shape.get());
            body->setWorldTransform(btTransform(turn, Bt(box.center)));
            world.addCollisionObject(body.get());
            shapes.push_back(std::move(shape));
            objects.push_back(std::move(body));
        }
        world.updateAabbs();

        bench::BoardRays rays = bench::MakeBoardRays(*level->camera, level->board);
        picks = std::move(rays.picks);
        fits = std::move(rays.fits);
    }
};

Board& Shared() {
    static Board* board = new Board();
    return *board;
}

const std::vector<engine::Ray>& Rays(const benchmark::State& state) {
    return state.range(0) == 0 ? Shared().picks : Shared().fits;
}

void Label(benchmark::State& state) {
    state.SetLabel(std::string(state.range(0) == 0 ? "picks, " : "fit tests, ") + Shared().level->levelId + ", " +
                   std::to_string(Shared().colliders.size()) + " colliders");
}

void ReportAllocations(benchmark::State& state, size_t before) {
    state.counters["allocs/query"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations());
}

// How many rays our nearest hit and Bullet's closest hit agree on (the same box, the same
// distance): the two worlds must hold the same boxes for the comparison to measure anything.
double AgreeingRays(const std::vector<engine::Ray>& rays) {
    Board& b = Shared();
    int agree = 0;
    for (const engine::Ray& ray : rays) {
        engine::RaycastHit hit;
        const bool ours = engine::Physics::Raycast(ray, hit, kRayLength);
        btVector3 from = Bt(ray.origin()), to = Bt(ray.GetPoint(kRayLength));
        btCollisionWorld::ClosestRayResultCallback closest(from, to);
        b.world.rayTest(from, to, closest);
        if (!ours || !closest.hasHit()) {
            agree += ours == closest.hasHit();
            continue;
        }
        const auto at = std::find(b.colliders.begin(), b.colliders.end(), hit.collider.Get()) - b.colliders.begin();
        agree += b.objects[static_cast<size_t>(at)].get() == closest.m_collisionObject &&
                 std::abs(hit.distance - closest.m_closestHitFraction * kRayLength) < 0.01f;
    }
    return static_cast<double>(agree) / static_cast<double>(rays.size());
}

void Ours_BoardRaycastNearest(benchmark::State& state) {
    Label(state);
    const auto& rays = Rays(state);
    std::array<engine::RaycastHit, 1> hits;
    size_t i = 0, before = bench::AllocationCount();
    for (auto _ : state) {
        const int count =
            engine::Physics::Raycast(rays[i++ % rays.size()], kRayLength, engine::LayerMask::Everything(), hits);
        benchmark::DoNotOptimize(count);
    }
    ReportAllocations(state, before);
}
BENCHMARK(Ours_BoardRaycastNearest)->Arg(0)->Arg(1);

void FlatScan_BoardRaycastNearest(benchmark::State& state) {
    Label(state);
    const auto& rays = Rays(state);
    const bench::FlatSlabScan& flat = Shared().flat;
    size_t i = 0, before = bench::AllocationCount();
    for (auto _ : state) {
        const bench::FlatSlabScan::Hit hit = flat.Nearest(rays[i++ % rays.size()], kRayLength);
        benchmark::DoNotOptimize(hit);
    }
    ReportAllocations(state, before);
}
BENCHMARK(FlatScan_BoardRaycastNearest)->Arg(0)->Arg(1);

void Bullet_BoardRayTestClosest(benchmark::State& state) {
    Label(state);
    const auto& rays = Rays(state);
    const double agreeing = AgreeingRays(rays);
    if (agreeing < 0.9) {
        state.SkipWithError("our nearest hits and Bullet's closest hits differ on more than grazing rays");
        return;
    }
    state.counters["agreeing rays"] = agreeing;
    btCollisionWorld& world = Shared().world;
    size_t i = 0, before = bench::AllocationCount();
    for (auto _ : state) {
        const engine::Ray& ray = rays[i++ % rays.size()];
        btVector3 from = Bt(ray.origin()), to = Bt(ray.GetPoint(kRayLength));
        btCollisionWorld::ClosestRayResultCallback closest(from, to);
        world.rayTest(from, to, closest);
        benchmark::DoNotOptimize(closest.m_closestHitFraction);
    }
    ReportAllocations(state, before);
}
BENCHMARK(Bullet_BoardRayTestClosest)->Arg(0)->Arg(1);

}  // namespace

int main(int argc, char** argv) {
    btAlignedAllocSetCustom(BulletAlloc, BulletFree);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
