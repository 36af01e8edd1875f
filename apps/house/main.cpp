// The game's program: boots the start-up scene headless, with the shipped levels (or a built-in
// list when there is no content folder), runs until the first level is loaded and the game is
// ready for the first touch, saves, and says how it went.
//
//   house --headless [--content DIR] [--data DIR] [--seconds S]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "HouseLevels.h"
#include "backends/headless/HeadlessRuntime.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "framework/content/BootScene.h"
#include "framework/core/Orvo.h"
#include "framework/gamestates/GameReadyState.h"
#include "framework/gamestates/GameStateSystem.h"
#include "framework/levels/ILevel.h"
#include "framework/levels/LevelSystem.h"

namespace {

// The per-user data folder: $XDG_DATA_HOME/house, else ~/.local/share/house, else ./house-data.
std::filesystem::path DefaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "house";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "house";
    return "house-data";
}

int Usage() {
    std::fprintf(stderr, "usage: house --headless [--content DIR] [--data DIR] [--seconds S]\n");
    return 64;
}

}  // namespace

int main(int argc, char** argv) {
    bool headless = false;
    std::filesystem::path content = "content";
    std::filesystem::path data = DefaultDataFolder();
    double timeout = 10.0;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--headless") == 0)
            headless = true;
        else if (std::strcmp(argv[i], "--content") == 0 && hasValue)
            content = argv[++i];
        else if (std::strcmp(argv[i], "--data") == 0 && hasValue)
            data = argv[++i];
        else if (std::strcmp(argv[i], "--seconds") == 0 && hasValue)
            timeout = std::atof(argv[++i]);
        else
            return Usage();
    }
    if (!headless) engine::Log::Warning("The game does not open a window yet; running headless.");

    house_app::LevelSource levels = house_app::LoadLevels(content);
    if (!levels.levels) {
        for (const std::string& problem : levels.problems) std::fprintf(stderr, "%s\n", problem.c_str());
        std::fprintf(stderr, "house: the content has %zu problem(s); not starting\n", levels.problems.size());
        return 1;
    }
    std::error_code error;
    std::filesystem::create_directories(data, error);
    if (error) {
        std::fprintf(stderr, "house: cannot use the data folder %s: %s\n", data.string().c_str(),
                     error.message().c_str());
        return 1;
    }

    engine::HeadlessSettings settings;
    settings.dataFolder = data.string();
    engine::HeadlessRuntime runtime(settings);

    orvo::BootSceneSettings boot;
    boot.allLevels = levels.levels;
    orvo::RegisterBootScene(boot);
    engine::SceneManager::LoadScene(orvo::BootSceneSettings::BOOT_SCENE);

    auto ready = [] {
        auto* states = orvo::Orvo::GetSystem<orvo::GameStateSystem>();
        auto* level = orvo::Orvo::GetSystem<orvo::LevelSystem>();
        return states && level && level->CurrentLevel() &&
               dynamic_cast<orvo::GameReadyState*>(states->CurrentGameState()) != nullptr;
    };
    const bool started = runtime.RunUntil(ready, timeout);
    const long long frames = static_cast<long long>(engine::Time::frameCount);
    const double seconds = engine::Time::time;

    auto* level = orvo::Orvo::GetSystem<orvo::LevelSystem>();
    const std::string id = level && level->CurrentLevel() ? level->CurrentLevel()->ID() : std::string("(none)");
    const int index = level ? level->CurrentLevelNumber() : -1;
    const int shown = level ? level->HighestLevelNumber() : -1;
    // Into the background, as a phone app is: the save store writes its file.
    engine::World::Get().SendApplicationPause(true);
    engine::World::Get().SendApplicationQuit();

    if (!started) {
        std::printf("house: booted headless but no level was ready after %lld frames (%.2f s)\n", frames, seconds);
        return 1;
    }
    std::printf("house: booted headless; level '%s' (index %d, shown as %d) of %zu from %s is loaded and ready "
                "for the first touch after %lld frames (%.2f s); saved to %s\n",
                id.c_str(), index, shown, levels.levels->Levels.size(), levels.origin.c_str(), frames, seconds,
                data.string().c_str());
    return 0;
}
