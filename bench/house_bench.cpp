// The room queries a drag runs every frame: the footprint fit test and snap position over a full
// board, and the door judgement of a drop, with the heap allocations each makes counted. The
// board is 10 × 10 cells (100 boxes on the board layer) with 12 more rooms standing on it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "backends/headless/HeadlessRuntime.h"
#include "engine/core/ProcessState.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "game/house/GridHandler.h"
#include "game/house/GridManager.h"
#include "game/house/Layers.h"
#include "game/house/Room.h"

namespace {
size_t g_allocations = 0;
void* Counted(size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(size_t size) { return Counted(size); }
void* operator new[](size_t size) { return Counted(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    ++g_allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    ++g_allocations;
    return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }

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
        engine::ProcessState::ResetAll();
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
    ~House() { engine::ProcessState::ResetAll(); }
};

void FootprintFit(benchmark::State& state) {
    House house;
    house::RoomGridHandler* footprint = house.held->RoomGridHandler();
    const glm::vec3 offsets[] = {{0, 0, 0}, {1.2f, 0, 0.4f}, {0, 0, 4}, {-2, 0, 0}};
    size_t i = 0;
    const size_t before = g_allocations;
    for (auto _ : state) benchmark::DoNotOptimize(footprint->IsPlacedOnGrids(offsets[i++ % 4]));
    state.counters["allocs/query"] =
        static_cast<double>(g_allocations - before) / static_cast<double>(state.iterations());
}
BENCHMARK(FootprintFit);

void SnapPosition(benchmark::State& state) {
    House house;
    house::RoomGridHandler* footprint = house.held->RoomGridHandler();
    const size_t before = g_allocations;
    for (auto _ : state) benchmark::DoNotOptimize(footprint->GetPlacedOnGridsPosition({0.3f, 0, 0.2f}));
    state.counters["allocs/query"] =
        static_cast<double>(g_allocations - before) / static_cast<double>(state.iterations());
}
BENCHMARK(SnapPosition);

void DoorJudgement(benchmark::State& state) {
    House house;
    const size_t before = g_allocations;
    for (auto _ : state) benchmark::DoNotOptimize(house.held->IsInCorrectPlace());
    state.counters["allocs/query"] =
        static_cast<double>(g_allocations - before) / static_cast<double>(state.iterations());
}
BENCHMARK(DoorJudgement);

}  // namespace

BENCHMARK_MAIN();
