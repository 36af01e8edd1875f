// The game's program. It loads the content folder (and refuses to start when any file has a
// problem, listing every one), registers the rooms, houses and scenes, and boots the start-up
// scene: in a window (WindowMain.h), or headless with a fixed time step. --autoplay lets a bot play
// levels through scripted touches and report each one, headless or visibly in the window.
//
//   house [--headless] [--autoplay N|all [--let-time-run-out]] [--data-dir DIR] [--content-dir DIR] [window flags]
//
// The program ends the way a phone app does: it goes to the background (the save store writes its
// file), then quits.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "GameBoot.h"
#include "WindowMain.h"
#include "backends/headless/HeadlessRuntime.h"
#include "backends/sdl/SdlOptions.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/input/Gestures.h"
#include "engine/input/ScriptedFingerSource.h"
#include "engine/scene/World.h"
#include "framework/core/Orvo.h"
#include "framework/gamestates/GameReadyState.h"
#include "framework/gamestates/GameStateSystem.h"
#include "framework/levels/ILevel.h"
#include "framework/levels/LevelSystem.h"
#include "game/assembly/AutoPlayer.h"
#include "game/assembly/ProgramOptions.h"
#include "game/content/ContentLoader.h"

namespace {

void PrintUsage(std::FILE* to) {
    std::fprintf(to,
                 "usage: house [--headless] [--autoplay N|all [--let-time-run-out]] [--data-dir DIR] [--content-dir "
                 "DIR] [window flags]\n%s%s",
                 house::ProgramOptions::Usage(), engine::SdlOptions::Usage());
}

std::shared_ptr<const house::GameContent> LoadContent(const house::ProgramOptions& options, const char* argv0,
                                                      std::filesystem::path& contentDir) {
    std::error_code error;
    const std::filesystem::path programDir = std::filesystem::absolute(argv0, error).parent_path();
    const std::optional<std::filesystem::path> folder =
        options.contentDir ? options.contentDir : house::FindGameContent(programDir);
    if (!folder) {
        std::fprintf(stderr,
                     "house: no content folder with a levels.json was found; give one with --content-dir DIR\n");
        return nullptr;
    }
    contentDir = *folder;
    house::ContentLoadResult loaded = house::ContentLoader::Load(*folder);
    if (!loaded.Ok()) {
        for (const house::ContentProblem& problem : loaded.problems)
            std::fprintf(stderr, "%s\n", problem.ToString().c_str());
        std::fprintf(stderr, "house: %s has %zu problem(s); not starting\n", folder->string().c_str(),
                     loaded.problems.size());
        return nullptr;
    }
    return std::make_shared<const house::GameContent>(std::move(*loaded.content));
}

void GoToBackgroundAndQuit() {
    engine::World::Get().SendApplicationPause(true);
    engine::World::Get().SendApplicationQuit();
}

int RunHeadless(const house::ProgramOptions& options, const std::shared_ptr<const house::GameContent>& content) {
    const std::filesystem::path data = options.dataDir.value_or(house::kHeadlessDataDir);
    std::error_code error;
    std::filesystem::create_directories(data, error);
    if (error) {
        std::fprintf(stderr, "house: cannot use the data folder %s: %s\n", data.string().c_str(),
                     error.message().c_str());
        return 1;
    }
    engine::HeadlessSettings settings;
    settings.dataFolder = data.string();
    settings.productName = house::app::kProductName;
    engine::HeadlessRuntime runtime(settings);
    auto fingers = std::make_shared<engine::ScriptedFingerSource>();
    engine::Gestures::SetSource(fingers);

    house::app::BootGame(content);

    if (options.autoplay) {
        const house::AutoplayResult result =
            house::app::PlayByBot(*options.autoplay, content, fingers, [&runtime] { runtime.Step(); });
        GoToBackgroundAndQuit();
        house::app::PrintAutoplaySummary(result);
        return result.failed == 0 ? 0 : 1;
    }

    // Without a bot: boot, wait for the first level to be ready for its first touch, and stop.
    auto ready = [] {
        auto* states = orvo::Orvo::GetSystem<orvo::GameStateSystem>();
        auto* levels = orvo::Orvo::GetSystem<orvo::LevelSystem>();
        return states && levels && levels->CurrentLevel() &&
               dynamic_cast<orvo::GameReadyState*>(states->CurrentGameState()) != nullptr;
    };
    const bool started = runtime.RunUntil(ready, 30);
    auto* levels = orvo::Orvo::GetSystem<orvo::LevelSystem>();
    const std::string id = levels && levels->CurrentLevel() ? levels->CurrentLevel()->ID() : "(none)";
    const int shown = levels ? levels->HighestLevelNumber() : 0;
    GoToBackgroundAndQuit();
    if (!started) {
        std::printf("house: booted headless, but no level was ready after %.1f s\n", engine::Time::time());
        return 1;
    }
    std::printf("house: level %d (id %s) is ready for the first touch after %.1f s; saved to %s\n", shown, id.c_str(),
                engine::Time::time(), data.string().c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    house::ProgramOptions options;
    try {
        options = house::ProgramOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const house::ProgramOptionsError& e) {
        std::fprintf(stderr, "house: %s\n", e.what());
        PrintUsage(stderr);
        return 2;
    }
    if (options.help) {
        PrintUsage(stdout);
        return 0;
    }
    std::filesystem::path contentDir;
    const std::shared_ptr<const house::GameContent> content = LoadContent(options, argv[0], contentDir);
    if (!content) return 1;
    try {
        return options.headless ? RunHeadless(options, content) : house::app::RunWindowed(options, content, contentDir);
    } catch (const engine::SdlOptionsError& e) {
        std::fprintf(stderr, "house: %s\n", e.what());
        PrintUsage(stderr);
        return 2;
    } catch (const house::ProgramOptionsError& e) {
        std::fprintf(stderr, "house: %s\n", e.what());
        PrintUsage(stderr);
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "house: %s\n", e.what());
        return 1;
    }
}
