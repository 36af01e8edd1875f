// Ray casts over the largest shipped board as the game stands while a room is held over it: our
// nearest hit beside Bullet's collision world and the plain flat slab scan over the same boxes
// (every enabled collider's world box), with the heap allocations each query makes counted.
#include <benchmark/benchmark.h>

#include "support/BoardRays.h"
#include "support/BoxField.h"
#include "support/BulletPeer.h"
#include "support/CountingAllocator.h"
#include "support/DraggedLevel.h"

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Context.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Find.h"

namespace {

constexpr float kRayLength = bench::kBoardRayLength;

struct Board {
    std::unique_ptr<bench::DraggedLevel> level;
    bench::BulletPeer bullet;
    bench::FlatSlabScan flat;
    std::vector<engine::Ray> picks, fits;

    Board() : level(std::make_unique<bench::DraggedLevel>(std::filesystem::path(HOUSE_BENCH_CONTENT_DIR))) {
        for (engine::BoxCollider* collider : engine::FindObjectsOfType<engine::BoxCollider>()) {
            if (!collider->isActiveAndEnabled()) continue;
            flat.Add(*collider);
            // Bullet's box: the world box's edges as its turn, their lengths as its half extents,
            // without the collision margin (the game's floor tiles are thinner than it).
            const bench::FlatSlabScan::Box& box = flat.boxes().back();
            btMatrix3x3 turn;
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) turn[j][i] = box.axis[i][j];
            bullet.Add(collider, btVector3(box.half[0], box.half[1], box.half[2]),
                       btTransform(turn, bench::Bt(box.center)), true);
        }
        bullet.Ready();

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
                   std::to_string(Shared().bullet.size()) + " colliders");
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
    bench::ReportAllocations(state, before);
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
    bench::ReportAllocations(state, before);
}
BENCHMARK(FlatScan_BoardRaycastNearest)->Arg(0)->Arg(1);

void Bullet_BoardRayTestClosest(benchmark::State& state) {
    Label(state);
    Shared().bullet.TimeClosest(state, Rays(state), kRayLength, "agreeing rays");
}
BENCHMARK(Bullet_BoardRayTestClosest)->Arg(0)->Arg(1);

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarksCountingBullet(argc, argv); }
