// Whole frames that must allocate nothing once the game is warm, counted by the counting allocator
// this test program is linked with: the first level booted from the shipped content, a tray room
// lifted by a scripted finger and swept back and forth over the board; each step of that drag, and
// the draw list built for each of its frames.
#include <gtest/gtest.h>

#include <cstddef>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "backends/render/FontAtlas.h"
#include "backends/render/FrameBuilder.h"
#include "bench/support/CountingAllocator.h"
#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "framework/core/CameraSystem.h"
#include "game/assembly/BootedGame.h"
#include "game/assembly/LevelScene.h"
#include "game/house/Room.h"
#include "game/house/RoomManager.h"
#include "support/TouchHelpers.h"

namespace {

constexpr int kSweep = 240;  // frames of one sweep across the board and back

class FrameAllocation : public testing_support::BootedGame {
protected:
    // The first level ready, its first tray room lifted by a finger and held over the board.
    void LiftARoom() {
        const size_t beforeBoot = bench::AllocationCount();
        Boot();
        ASSERT_GT(bench::AllocationCount(), beforeBoot) << "the counter sees this program's allocations";
        ASSERT_TRUE(RunUntilReady());
        camera = orvo::Orvo::GetSystem<orvo::CameraSystem>()->MainCamera();
        house::Main* main = engine::FindObjectOfType<house::Main>();
        room = main->RoomManager()->GetFirstRoom();
        ASSERT_NE(room, nullptr);
        const glm::vec2 start(camera->WorldToScreenPoint(room->transform().position()));
        ASSERT_TRUE(testing_support::WaitUntilInputOpen(runtime(), 5, start));
        fingers->Press(0, start);
        Frame();
        fingers->MoveTo(0, start + glm::vec2(0, house::LevelTuning::RoomMoveLimit + 24));
        Frame();
        const house::LevelRecord& level = content->levels.front();
        board = content->FindHouse(level.house);
        ASSERT_NE(board, nullptr);
        // One whole sweep first: every buffer the drag needs has grown.
        for (int i = 0; i < kSweep; ++i) {
            fingers->MoveTo(0, Sweep(i));
            Frame();
        }
    }

    void Frame() {
        fingers->Wait(1);
        runtime().Step();
    }

    // The finger's point at step i: across the board's rows and back.
    glm::vec2 Sweep(int i) const {
        const float t = static_cast<float>(i % kSweep) / static_cast<float>(kSweep);
        const float across = t < 0.5f ? t * 2 : 2 - t * 2;
        const glm::vec3 ground(across * static_cast<float>(board->width - 1), 0,
                               static_cast<float>((i / kSweep) % board->height));
        return glm::vec2(camera->WorldToScreenPoint(ground));
    }

    engine::Camera* camera = nullptr;
    house::Room* room = nullptr;
    const house::HouseLayout* board = nullptr;
};

TEST_F(FrameAllocation, ASteadyDragFrameAllocatesNothing) {
    LiftARoom();
    if (HasFatalFailure()) return;
    size_t allocations = 0;
    int moved = 0;
    for (int i = kSweep; i < 3 * kSweep; ++i) {
        const glm::vec3 before = room->transform().position();
        fingers->MoveTo(0, Sweep(i));
        fingers->Wait(1);
        // The finger script's own record is written above: the count is the frame's alone.
        const size_t start = bench::AllocationCount();
        runtime().Step();
        allocations += bench::AllocationCount() - start;
        moved += room->transform().position() != before;
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_GT(moved, kSweep) << "the room follows the finger: these are drag frames, not idle ones";
    EXPECT_FALSE(room->IsOnGrid()) << "still held";
}

TEST_F(FrameAllocation, TheDrawListOfADragFrameAllocatesNothing) {
    LiftARoom();
    if (HasFatalFailure()) return;
    engine::render::FrameBuilder frame;
    frame.SetFont(engine::render::FontAtlas::Load(engine::render::FindFont(HOUSE_SOURCE_DIR "/content")));
    for (int warm = 0; warm < 3; ++warm)
        frame.Build(engine::Application::screenWidth(), engine::Application::screenHeight());
    size_t allocations = 0;
    size_t quads = 0;
    for (int i = kSweep; i < 2 * kSweep; ++i) {
        fingers->MoveTo(0, Sweep(i));
        Frame();
        const size_t start = bench::AllocationCount();
        const engine::render::DrawList& list =
            frame.Build(engine::Application::screenWidth(), engine::Application::screenHeight());
        allocations += bench::AllocationCount() - start;
        quads += list.quadCount() + list.meshInstances.size();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_GT(quads, 0u) << "the frames draw the level";
}

}  // namespace
