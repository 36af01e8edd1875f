// The soak: the bot plays many levels in one process, headless, and the program prints the memory
// in use and the open file descriptors at intervals. After a warm-up the heap must stay flat: a
// game that keeps something of every level it played grows without bound on a phone left running.
//
//   soak [LEVELS] [--every N] [--content-dir DIR] [--data-dir DIR]
//
// Exits 1 when a level is lost, or when the heap in use has grown by more than 1 % after the
// warm-up (the first tenth of the levels, at least 100 when there are enough). Each level needs
// memory of its own size, so the heap is compared level by level: what it was after the first
// time each level record was won following the warm-up, and after the last time.
#include <malloc.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backends/headless/HeadlessRuntime.h"
#include "engine/core/Application.h"
#include "engine/input/Gestures.h"
#include "engine/input/ScriptedFingerSource.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/Orvo.h"
#include "framework/levels/LevelSystem.h"
#include "game/assembly/AutoPlayer.h"
#include "game/assembly/GameSetup.h"
#include "game/assembly/ProgramOptions.h"
#include "game/content/ContentLoader.h"

namespace {

constexpr double MAX_GROWTH = 0.01;

struct Sample {
    int levels = 0;
    size_t heap = 0;      // bytes handed out by malloc and not freed
    size_t resident = 0;  // bytes of the process in memory
    int descriptors = 0;
    size_t objects = 0;  // live scene objects and components
};

size_t ResidentBytes() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return 0;
    unsigned long size = 0, resident = 0;
    const int read = std::fscanf(statm, "%lu %lu", &size, &resident);
    std::fclose(statm);
    return read == 2 ? resident * static_cast<size_t>(sysconf(_SC_PAGESIZE)) : 0;
}

int OpenDescriptors() {
    std::error_code error;
    int count = 0;
    for (auto it = std::filesystem::directory_iterator("/proc/self/fd", error); !error && it != decltype(it)();
         it.increment(error))
        ++count;
    return count;
}

Sample Measure(int levels) {
    return {levels, mallinfo2().uordblks, ResidentBytes(), OpenDescriptors(), engine::Object::LiveCount()};
}

void Print(const Sample& s) {
    std::printf("soak: %6d levels  heap %9.1f KB  resident %9.1f KB  descriptors %d  objects %zu\n", s.levels,
                static_cast<double>(s.heap) / 1024.0, static_cast<double>(s.resident) / 1024.0, s.descriptors,
                s.objects);
    std::fflush(stdout);
}

bool ReadCount(std::string_view text, int& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && out > 0;
}

int Usage() {
    std::fprintf(stderr, "usage: soak [LEVELS] [--every N] [--content-dir DIR] [--data-dir DIR]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int levels = 10000, every = 0;
    std::filesystem::path contentDir, dataDir;
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (size_t i = 0; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size() && !args[i + 1].starts_with("--");
        if (args[i] == "--every" && hasValue) {
            if (!ReadCount(args[++i], every)) return Usage();
        } else if (args[i] == "--content-dir" && hasValue) {
            contentDir = args[++i];
        } else if (args[i] == "--data-dir" && hasValue) {
            dataDir = args[++i];
        } else if (!ReadCount(args[i], levels)) {
            return Usage();
        }
    }
    if (every == 0) every = std::max(1, levels / 20);
    if (contentDir.empty()) {
        std::error_code error;
        auto found = house::FindGameContent(std::filesystem::absolute(argv[0], error).parent_path());
        if (!found) {
            std::fprintf(stderr, "soak: no content folder found; give one with --content-dir DIR\n");
            return 2;
        }
        contentDir = *found;
    }
    house::ContentLoadResult loaded = house::ContentLoader::Load(contentDir);
    if (!loaded.Ok()) {
        for (const auto& problem : loaded.problems) std::fprintf(stderr, "%s\n", problem.ToString().c_str());
        return 1;
    }
    auto content = std::make_shared<const house::GameContent>(std::move(*loaded.content));
    if (dataDir.empty()) dataDir = std::filesystem::temp_directory_path() / "house-soak";
    std::error_code error;
    std::filesystem::remove_all(dataDir, error);
    std::filesystem::create_directories(dataDir, error);

    engine::Application::Facts().productName = "House";
    engine::HeadlessSettings settings;
    settings.dataFolder = dataDir.string();
    engine::HeadlessRuntime runtime(settings);
    auto fingers = std::make_shared<engine::ScriptedFingerSource>();
    engine::Gestures::SetSource(fingers);
    house::GameSetup::Register(content);
    engine::SceneManager::LoadScene(house::GameSetup::StartScene);

    const int warmUp = std::min(levels, std::max(levels / 10, std::min(100, levels)));
    std::vector<Sample> samples{Measure(0)};
    Print(samples.back());
    // By the level record that comes next: the heap the first time after the warm-up, and the last.
    std::map<int, std::pair<size_t, size_t>> byRecord;
    int played = 0;
    std::string lastLine;
    house::AutoPlayer bot(content, fingers, [&runtime] { runtime.Step(); }, {});
    const house::AutoplayResult result = bot.Play(levels, [&](const std::string& line) {
        lastLine = line;
        ++played;
        if (line.find(": failed") != std::string::npos) std::printf("%s\n", line.c_str());
        if (played > warmUp) {
            const size_t heap = mallinfo2().uordblks;
            auto* levelSystem = orvo::Orvo::GetSystem<orvo::LevelSystem>();
            const int record = levelSystem ? levelSystem->CurrentLevelNumber() : -1;
            auto [it, fresh] = byRecord.try_emplace(record, heap, heap);
            if (!fresh) it->second.second = heap;
        }
        if (played % every == 0 || played == levels) {
            samples.push_back(Measure(played));
            Print(samples.back());
        }
    });
    std::printf("soak: last level: %s\n", lastLine.c_str());
    std::printf("soak: %d won, %d failed\n", result.won, result.failed);

    const Sample end = Measure(played);
    double first = 0, last = 0;
    for (const auto& [record, heaps] : byRecord) {
        first += static_cast<double>(heaps.first);
        last += static_cast<double>(heaps.second);
    }
    const double growth = first > 0 ? last / first - 1 : 0;
    const int compared = static_cast<int>(byRecord.size());
    std::printf(
        "soak: heap level by level, after the %d warm-up levels %.1f KB, at the end %.1f KB (mean of %d "
        "records): %+.2f %%, %+.4f KB a level\n",
        warmUp, compared ? first / compared / 1024 : 0.0, compared ? last / compared / 1024 : 0.0, compared,
        growth * 100, played > warmUp && compared ? (last - first) / compared / 1024 / (played - warmUp) : 0.0);
    std::printf("soak: descriptors at the start %d, at the end %d\n", samples.front().descriptors, end.descriptors);
    if (result.failed > 0) return 1;
    if (growth > MAX_GROWTH) {
        std::printf("soak: memory grew by more than %.0f %% after the warm-up\n", MAX_GROWTH * 100);
        return 1;
    }
    if (end.descriptors > samples.front().descriptors) {
        std::printf("soak: descriptors were left open\n");
        return 1;
    }
    return 0;
}
