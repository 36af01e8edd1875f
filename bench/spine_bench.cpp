// Start-up spine costs: the registry's hit path beside a plain type-keyed map, its allocations
// (counted by replacing the global operator new in this program), and one whole-store write of
// the program's key table in each save format.
#include <benchmark/benchmark.h>

#include "support/CountingAllocator.h"

#include <cstdlib>
#include <filesystem>
#include <new>
#include <typeindex>
#include <unordered_map>

#include "backends/headless/HeadlessRuntime.h"
#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "framework/core/AppSystem.h"
#include "framework/core/BaseSystem.h"
#include "framework/core/Orvo.h"
#include "framework/save/SaveSystem.h"

namespace {

// As many systems as the program has, so the registry's table is the size it is in the game.
template <int N>
class BenchSystem : public orvo::BaseSystem<BenchSystem<N>> {
public:
    int value = N;
    orvo::SavedFieldList SavedFields() override { return {orvo::SavedAs("Orvo.Bench." + std::to_string(N), value)}; }
};

template <int... N>
void RegisterAll(std::integer_sequence<int, N...>) {
    (orvo::Orvo::GetSystem<BenchSystem<N>>(), ...);
}

struct World {
    std::filesystem::path folder;
    std::unique_ptr<engine::HeadlessRuntime> runtime;

    World() {
        std::string pattern = (std::filesystem::temp_directory_path() / "house-bench-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        engine::HeadlessSettings settings;
        settings.dataFolder = folder.string();
        runtime = std::make_unique<engine::HeadlessRuntime>(settings);
        engine::Log::SetConsoleEnabled(false);
    }
    ~World() {
        runtime.reset();
        std::filesystem::remove_all(folder);
    }
};

void Ours_GetSystemHit(benchmark::State& state) {
    World world;
    RegisterAll(std::make_integer_sequence<int, 19>{});
    orvo::Orvo::GetSystem<orvo::SaveSystem>();
    size_t before = bench::AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(orvo::Orvo::GetSystem<BenchSystem<7>>());
    size_t allocated = bench::AllocationCount() - before;
    state.counters["allocations"] = static_cast<double>(allocated);
    if (allocated != 0) state.SkipWithError("GetSystem allocated on its hit path");
}
BENCHMARK(Ours_GetSystemHit);

// The same question answered by a plain map keyed by std::type_index, filled alike.
template <int... N>
void FillTypeMap(std::unordered_map<std::type_index, void*>& map, std::integer_sequence<int, N...>) {
    static int dummy;
    ((map[std::type_index(typeid(BenchSystem<N>))] = &dummy), ...);
}

void TypeIndexMap_GetSystemHit(benchmark::State& state) {
    std::unordered_map<std::type_index, void*> map;
    FillTypeMap(map, std::make_integer_sequence<int, 21>{});
    size_t before = bench::AllocationCount();
    for (auto _ : state) {
        auto it = map.find(std::type_index(typeid(BenchSystem<7>)));
        benchmark::DoNotOptimize(it->second);
    }
    state.counters["allocations"] = static_cast<double>(bench::AllocationCount() - before);
}
BENCHMARK(TypeIndexMap_GetSystemHit);

// The floor: one process-wide pointer per class, read with no check at all.
template <class T>
struct StaticSlot {
    static inline T* instance = nullptr;
};

void StaticSlot_GetSystemHit(benchmark::State& state) {
    World world;
    StaticSlot<BenchSystem<7>>::instance = orvo::Orvo::GetSystem<BenchSystem<7>>();
    size_t before = bench::AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(StaticSlot<BenchSystem<7>>::instance);
    state.counters["allocations"] = static_cast<double>(bench::AllocationCount() - before);
}
BENCHMARK(StaticSlot_GetSystemHit);

// Every key of the program's table, with values a player a few weeks in would have.
void FillKeyTable(orvo::SaveSystem& store) {
    store.Set("Orvo.Game.GamesStarted", 412);
    store.Set("Orvo.Game.GamesWon", 377);
    store.Set("Orvo.Game.GamesFailed", 35);
    store.Set("Orvo.Game.IsNewUser", false);
    store.Set("Orvo.Game.History", orvo::NameList{"GameWonState"});
    store.Set("Orvo.Level.CurrentLevelNumber", 23);
    store.Set("Orvo.Level.HighestLevelNumber", 378);
    store.Set("Orvo.Sound.IsSoundEnabled", true);
    store.Set("Orvo.Music.IsMusicEnabled", false);
    store.Set("Orvo.Vibration.IsVibrationEnabled", true);
    store.Set("Orvo.Score.Scores", orvo::ScoreRecord{1840, 2315});
    store.Set("Orvo.Currency.Coin", 12450.0);
    store.Set("Orvo.Currency.Gem", 37.0);
}

orvo::SaveSystem& StoreIn(orvo::SaveFormat format) {
    {
        engine::World::BuildScope build;
        engine::SceneObject::Create("App")->AddComponent<orvo::AppSystem>()->appSettings.saveFormat = format;
    }
    auto& store = *orvo::Orvo::GetSystem<orvo::SaveSystem>();
    FillKeyTable(store);
    return store;
}

// One Write: serialise, replace the file (flushed to the device), refresh the backup preference.
void Write(benchmark::State& state, orvo::SaveFormat format) {
    World world;
    orvo::SaveSystem& store = StoreIn(format);
    for (auto _ : state) store.Write();
    state.counters["bytes"] = static_cast<double>(store.Data().Serialize(format).size());
}
BENCHMARK_CAPTURE(Write, JSON, orvo::SaveFormat::JSON)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Write, Binary, orvo::SaveFormat::Binary)->Unit(benchmark::kMicrosecond);

// The part of a Write that is not the disk.
void Serialize(benchmark::State& state, orvo::SaveFormat format) {
    World world;
    orvo::SaveSystem& store = StoreIn(format);
    for (auto _ : state) benchmark::DoNotOptimize(store.Data().Serialize(format));
}
BENCHMARK_CAPTURE(Serialize, JSON, orvo::SaveFormat::JSON);
BENCHMARK_CAPTURE(Serialize, Binary, orvo::SaveFormat::Binary);

}  // namespace

BENCHMARK_MAIN();
