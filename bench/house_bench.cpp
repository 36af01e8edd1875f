// The room queries a drag runs every frame: the footprint fit test and snap position over a full
// board, and the door judgement of a drop, with the heap allocations each makes counted. The
// board is 10 × 10 cells (100 boxes on the board layer) with 12 more rooms standing on it.
// Then the whole game's frame while a room is dragged over the largest shipped board.
#include <benchmark/benchmark.h>

#include "support/CountingAllocator.h"
#include "support/DraggedLevel.h"

#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include <filesystem>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "backends/headless/HeadlessRuntime.h"
#include "engine/core/Context.h"
#include "engine/input/Gestures.h"
#include "engine/input/ScriptedFingerSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "framework/core/CameraSystem.h"
#include "framework/core/Orvo.h"
#include "framework/levels/LevelSystem.h"
#include "framework/save/SaveSystem.h"
#include "game/assembly/GameSetup.h"
#include "game/assembly/LevelScene.h"
#include "game/content/ContentLoader.h"
#include "game/house/GridHandler.h"
#include "game/house/GridManager.h"
#include "game/house/Layers.h"
#include "game/house/Main.h"
#include "game/house/Room.h"

namespace {

constexpr int kSide = 10;

// A room over the given cells, with a door box on the first cell's right edge.
house::Room* MakeRoom(const std::vector<glm::ivec2>& cells, int doorId, bool connected) {
    glm::vec3 pivot(0);
    for (glm::ivec2 c : cells) pivot += glm::vec3(c.x, 0, c.y);
    pivot /= static_cast<float>(cells.size());
    engine::SceneObject* root = engine::SceneObject::Create("Room");
    root->SetLayer(house::Layers::Room);
    root->transform().SetPosition(pivot);
    auto* room = root->AddComponent<house::Room>();
    room->SetConnectedToHall(connected);
    room->SetCollider(root->AddComponent<engine::BoxCollider>(glm::vec3(0.9f, 0.5f, 0.9f)));
    auto* footprint = root->AddComponent<house::RoomGridHandler>();
    footprint->SetRoom(room);
    room->SetRoomGridHandler(footprint);
    for (glm::ivec2 c : cells) {
        engine::SceneObject* cell = engine::SceneObject::Create("RoomGrid", &root->transform());
        cell->transform().SetPosition(glm::vec3(c.x, 0, c.y));
        footprint->AddRoomGrid(cell->AddComponent<house::RoomGrid>());
    }
    engine::SceneObject* door = engine::SceneObject::Create("Door", &footprint->GetRoomGrid()->transform());
    door->SetLayer(house::Layers::Door);
    door->transform().SetLocalPosition({0.5f, 0.25f, 0});
    auto* doors = door->AddComponent<house::Doors>();
    doors->id = doorId;
    doors->room = room;
    doors->boxCollider = door->AddComponent<engine::BoxCollider>(glm::vec3(0.2f, 0.5f, 0.2f));
    room->AddDoor(doors);
    return room;
}

struct House {
    std::unique_ptr<engine::HeadlessRuntime> runtime;
    house::Room* held = nullptr;

    House() {
        runtime = std::make_unique<engine::HeadlessRuntime>();
        engine::SceneObject* board = engine::SceneObject::Create("Board");
        std::vector<house::GridHandler*> cells;
        for (int row = 0; row < kSide; ++row)
            for (int column = 0; column < kSide; ++column) {
                engine::SceneObject* cell = engine::SceneObject::Create("Cell", &board->transform());
                cell->SetLayer(house::Layers::Board);
                cell->transform().SetPosition(glm::vec3(column, 0, row));
                cell->AddComponent<engine::BoxCollider>(glm::vec3(1, 0.2f, 1), glm::vec3(0, -0.1f, 0));
                cells.push_back(cell->AddComponent<house::GridHandler>());
            }
        board->AddComponent<house::GridManager>(kSide, kSide, cells);
        // Twelve two-cell rooms along the far rows, claiming their cells.
        for (int i = 0; i < 12; ++i) {
            const int row = 6 + i / 5, column = (i % 5) * 2;
            house::Room* standing = MakeRoom({{column, row}, {column + 1, row}}, i, i == 0);
            standing->RoomGridHandler()->PlaceRoomGrids();
        }
        // The held room: an L of four cells, hovering over the near rows.
        held = MakeRoom({{1, 1}, {2, 1}, {3, 1}, {3, 2}}, 0, false);
        held->transform().Translate({0, 0.5f, 0});
    }
    ~House() = default;
};

void FootprintFit(benchmark::State& state) {
    House house;
    house::RoomGridHandler* footprint = house.held->RoomGridHandler();
    const glm::vec3 offsets[] = {{0, 0, 0}, {1.2f, 0, 0.4f}, {0, 0, 4}, {-2, 0, 0}};
    size_t i = 0;
    const size_t before = bench::AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(footprint->IsPlacedOnGrids(offsets[i++ % 4]));
    state.counters["allocs/query"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(FootprintFit);

void SnapPosition(benchmark::State& state) {
    House house;
    house::RoomGridHandler* footprint = house.held->RoomGridHandler();
    const size_t before = bench::AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(footprint->GetPlacedOnGridsPosition({0.3f, 0, 0.2f}));
    state.counters["allocs/query"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(SnapPosition);

void DoorJudgement(benchmark::State& state) {
    House house;
    const size_t before = bench::AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(house.held->IsInCorrectPlace());
    state.counters["allocs/query"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(DoorJudgement);

void DragFrameOverLargestBoard(benchmark::State& state) {
    bench::DraggedLevel level(std::filesystem::path(HOUSE_SOURCE_DIR) / "content");
    int64_t step = 0;
    int64_t moved = 0;
    size_t frameAllocations = 0;
    for (auto _ : state) {
        const glm::vec3 before = level.held->transform().position();
        level.fingers->MoveTo(0, level.Sweep(step++));
        level.fingers->Wait(1);
        // The script's own frame record is written above; the count is the frame's alone.
        const size_t allocations = bench::AllocationCount();
        level.runtime->Step();
        frameAllocations += bench::AllocationCount() - allocations;
        if (level.held->transform().position() != before) ++moved;
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = static_cast<double>(frameAllocations) / frames;
    // The share of frames in which the held room moved: the drag is real, not idle frames.
    state.counters["moving"] = static_cast<double>(moved) / frames;
    state.counters["colliders"] = static_cast<double>(engine::Physics::colliderCount());
    state.counters["components"] = static_cast<double>(engine::World::Get().ComponentCount());
    state.SetLabel(fmt::format("{} ({}x{}), room still held: {}", level.levelId, level.board.width, level.board.height,
                               level.held && !level.held->IsOnGrid() ? "yes" : "no"));
}
BENCHMARK(DragFrameOverLargestBoard)->Unit(benchmark::kMicrosecond);

// One drag frame after another, each ending with `save` of the store that every system saved
// into; the writes still queued are waited for before the level goes.
template <class Save>
void DragFramesEachSaved(benchmark::State& state, Save save) {
    bench::DraggedLevel level(std::filesystem::path(HOUSE_SOURCE_DIR) / "content");
    auto* store = orvo::Orvo::GetSystem<orvo::SaveSystem>();
    int64_t step = 0;
    for (auto _ : state) {
        level.fingers->MoveTo(0, level.Sweep(step++));
        level.fingers->Wait(1);
        level.runtime->Step();
        store->SaveAll();
        save(*store);
    }
    orvo::SaveSystem::WaitForWrites();
}

// A drag frame in which the periodic save comes: every system saved into the store, the store
// serialised and handed to the file writer with the preferences, as the save routine does. The
// frame ends there; the writer's thread does the files and their flushes meanwhile. Wall time, as
// a frame waiting on the disk spends no processor time.
void Ours_FrameWithPeriodicSave(benchmark::State& state) {
    DragFramesEachSaved(state, [](orvo::SaveSystem& store) {
        store.WriteInBackground();
        engine::Prefs::SaveInBackground();
    });
}
BENCHMARK(Ours_FrameWithPeriodicSave)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same save written in the frame: the frame waits until the files are flushed and renamed.
void InFrame_FrameWithPeriodicSave(benchmark::State& state) {
    DragFramesEachSaved(state, [](orvo::SaveSystem& store) {
        store.Write();
        engine::Prefs::Save();
    });
}
BENCHMARK(InFrame_FrameWithPeriodicSave)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
