// Our nearest hit on every ray of the board benchmark is the plain flat slab scan's: over the
// largest shipped board with a room held above it, the same collider at the same distance, and
// still so after frames of dragging have moved the room (the world box table refreshes).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/BoardRays.h"
#include "bench/support/BoxField.h"
#include "bench/support/DraggedLevel.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Find.h"

namespace {

// Every ray of both sets against a scan of the enabled colliders' world boxes as they now stand;
// returns how many rays met a box.
int ExpectAgreement(const bench::DraggedLevel& level, const std::string& when) {
    std::vector<engine::BoxCollider*> colliders;
    bench::FlatSlabScan flat;
    for (engine::BoxCollider* collider : engine::FindObjectsOfType<engine::BoxCollider>()) {
        if (!collider->isActiveAndEnabled()) continue;
        colliders.push_back(collider);
        flat.Add(*collider);
    }
    const bench::BoardRays rays = bench::MakeBoardRays(*level.camera, level.board);
    int hits = 0;
    for (const auto* set : {&rays.picks, &rays.fits}) {
        for (size_t r = 0; r < set->size(); ++r) {
            const engine::Ray& ray = (*set)[r];
            const bench::FlatSlabScan::Hit expected = flat.Nearest(ray, bench::kBoardRayLength);
            engine::RaycastHit hit;
            const bool found = engine::Physics::Raycast(ray, hit, bench::kBoardRayLength);
            EXPECT_EQ(found, expected.index >= 0) << when << ", ray " << r;
            if (!found || expected.index < 0) continue;
            ++hits;
            EXPECT_EQ(hit.collider.Get(), colliders[static_cast<size_t>(expected.index)]) << when << ", ray " << r;
            EXPECT_NEAR(hit.distance, expected.distance, 1e-4f * (1 + expected.distance)) << when << ", ray " << r;
        }
    }
    return hits;
}

TEST(BoardRayAgreement, NearestHitIsTheFlatScansOnEveryBoardRayWhileARoomIsDragged) {
    bench::DraggedLevel level(std::filesystem::path(HOUSE_SOURCE_DIR) / "content");
    ASSERT_TRUE(level.held);
    // Every pick and fit ray lands on the board: a scan that finds nothing would agree with a
    // broken one.
    EXPECT_EQ(ExpectAgreement(level, "held over the tray"), 128);

    const glm::vec3 before = level.held->transform().position();
    for (int step = 0; step < 90; ++step) {
        level.fingers->MoveTo(0, level.Sweep(step));
        level.Frame();
    }
    ASSERT_NE(level.held->transform().position(), before) << "the drag moved the held room";
    EXPECT_EQ(ExpectAgreement(level, "after the drag"), 128);
}

}  // namespace
