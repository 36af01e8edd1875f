// The game's program. It loads the content folder (and refuses to start when any file has a
// problem, listing every one), registers the rooms, houses and scenes, and boots the start-up
// scene: in a window (WindowMain.h), or headless with a fixed time step. --autoplay lets a bot play
// levels through scripted touches and report each one, headless or visibly in the window.
// Two programs are built from this file: `house-window`, which runs both ways, and `house`, which
// links none of the window's libraries and hands a windowed run to `house-window`.
//
//   house [--headless] [--level N] [--reset-save] [--log-level LEVEL] [--autoplay N|all [--let-time-run-out]]
//         [--data-dir DIR] [--content-dir DIR] [window flags]     (house --help lists them all)
//
// The program ends the way a phone app does: it goes to the background (the save store writes its
// file), then quits.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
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
#include "game/assembly/TouchRecorder.h"
#include "game/assembly/TouchRecording.h"
#include "game/assembly/TouchReplay.h"
#include "game/content/ContentDigest.h"
#include "game/content/ContentLoader.h"

namespace {

void PrintUsage() {
    std::printf(
        "usage: house [--headless] [--level N] [--reset-save] [--data-dir DIR] [--content-dir DIR] [...]\n%s"
        "Window:\n%s",
        house::ProgramOptions::Usage(), engine::SdlOptions::Usage());
}

// A bad command line is one line on stderr and status 2.
int RefuseArguments(const char* why) {
    std::fprintf(stderr, "house: %s (house --help lists the flags)\n", why);
    return 2;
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

// Waits, without a bot, for the first level to be ready for its first touch; false on a timeout.
bool RunUntilFirstLevelReady(engine::HeadlessRuntime& runtime) {
    auto ready = [] {
        auto* states = orvo::Orvo::GetSystem<orvo::GameStateSystem>();
        auto* levels = orvo::Orvo::GetSystem<orvo::LevelSystem>();
        return states && levels && levels->CurrentLevel() &&
               dynamic_cast<orvo::GameReadyState*>(states->CurrentGameState()) != nullptr;
    };
    return runtime.RunUntil(ready, 30);
}

int ReportReady(bool started, const std::filesystem::path& data) {
    auto* levels = orvo::Orvo::GetSystem<orvo::LevelSystem>();
    const std::string id = levels && levels->CurrentLevel() ? levels->CurrentLevel()->ID() : "(none)";
    const int shown = levels ? levels->HighestLevelNumber() : 0;
    if (!started) {
        std::printf("house: booted headless, but no level was ready after %.1f s\n", engine::Time::time());
        return 1;
    }
    std::printf("house: level %d (id %s) is ready for the first touch after %.1f s; saved to %s\n", shown, id.c_str(),
                engine::Time::time(), data.string().c_str());
    return 0;
}

// Plays a recording back frame by frame with its own deltas; returns the exit status.
int ReplayHeadless(engine::HeadlessRuntime& runtime, house::TouchReplay& replay, const house::ProgramOptions& options,
                   const std::shared_ptr<const house::GameContent>& content, const std::string& digest) {
    house::ProgramOptions replayed = options;
    replayed.startLevel = options.startLevel ? options.startLevel : replay.recording().start.startLevel;
    if (const std::string why = replay.Refusal(digest, replayed.startLevel); !why.empty()) {
        std::fprintf(stderr, "house: cannot replay %s: %s\n", options.replay->string().c_str(), why.c_str());
        return 1;
    }
    replay.Install();
    house::app::BootGame(content, replayed);
    while (!replay.Done()) {
        runtime.SetFixedDelta(replay.NextDelta());
        runtime.Step();
    }
    GoToBackgroundAndQuit();
    return house::app::ReportReplay(replay, *options.replay);
}

int RunHeadless(const house::ProgramOptions& options, const std::shared_ptr<const house::GameContent>& content,
                const std::filesystem::path& contentDir) {
    const std::filesystem::path data = options.dataDir.value_or(house::kHeadlessDataDir);
    std::error_code error;
    std::filesystem::create_directories(data, error);
    if (error) {
        std::fprintf(stderr, "house: cannot use the data folder %s: %s\n", data.string().c_str(),
                     error.message().c_str());
        return 1;
    }
    std::optional<house::TouchRecording> recording;
    if (options.replay) recording = house::TouchRecording::Read(*options.replay);
    engine::HeadlessSettings settings;
    settings.dataFolder = data.string();
    settings.productName = house::app::kProductName;
    if (recording) {
        // Headless, any screen can be had: the recorded one.
        settings.screenWidth = recording->start.screenWidth;
        settings.screenHeight = recording->start.screenHeight;
        settings.screenDpi = recording->start.screenDpi;
    }
    engine::HeadlessRuntime runtime(settings);
    house::app::ResetSaveIfAsked(options);
    const std::string digest = options.record || options.replay ? house::ContentDigest::Of(contentDir) : "";
    if (recording) {
        house::TouchReplay replay(std::move(*recording));
        return ReplayHeadless(runtime, replay, options, content, digest);
    }

    auto fingers = std::make_shared<engine::ScriptedFingerSource>();
    engine::Gestures::SetSource(fingers);
    std::optional<house::TouchRecorder> recorder;
    if (options.record) recorder.emplace(digest, options.startLevel, fingers);
    house::app::BootGame(content, options);

    int status = 0;
    if (options.autoplay) {
        const house::AutoplayResult result =
            house::app::PlayByBot(*options.autoplay, content, fingers, [&runtime] { runtime.Step(); });
        GoToBackgroundAndQuit();
        house::app::PrintAutoplaySummary(result);
        status = result.failed == 0 ? 0 : 1;
    } else {
        // Without a bot: boot, wait for the first level to be ready for its first touch, and stop.
        const bool started = RunUntilFirstLevelReady(runtime);
        GoToBackgroundAndQuit();
        status = ReportReady(started, data);
    }
    if (recorder) house::app::FinishRecording(*recorder, *options.record);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    house::ProgramOptions options;
    try {
        options = house::ProgramOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const house::ProgramOptionsError& e) {
        return RefuseArguments(e.what());
    }
    // The window's flags are checked before the content loads, so a typo is told as a typo.
    try {
        const std::vector<std::string> unknown =
            options.headless ? std::vector<std::string>{} : engine::SdlOptions::Parse(options.rest).rest;
        if (!unknown.empty()) return RefuseArguments(("unknown argument '" + unknown.front() + "'").c_str());
    } catch (const engine::SdlOptionsError& e) {
        return RefuseArguments(e.what());
    }
    // Found out now, not after the whole session was played.
    if (options.record) {
        std::error_code error;
        const std::filesystem::path folder = std::filesystem::absolute(*options.record, error).parent_path();
        if (error || !std::filesystem::is_directory(folder, error))
            return RefuseArguments(("--record: the folder " + folder.string() + " does not exist").c_str());
    }
    if (options.help) {
        PrintUsage();
        return 0;
    }
    if (options.version) {
        std::printf("house %s\n", HOUSE_VERSION);
        return 0;
    }
    if constexpr (!HOUSE_DRAWS_WINDOW) {
        if (!options.headless) return house::app::HandOverToWindow(argv);
    }
    std::filesystem::path contentDir;
    const std::shared_ptr<const house::GameContent> content = LoadContent(options, argv[0], contentDir);
    if (!content) return 1;
    try {
        if constexpr (HOUSE_DRAWS_WINDOW) {
            if (!options.headless) return house::app::RunWindowed(options, content, contentDir);
        }
        return RunHeadless(options, content, contentDir);
    } catch (const engine::SdlOptionsError& e) {
        return RefuseArguments(e.what());
    } catch (const house::ProgramOptionsError& e) {
        return RefuseArguments(e.what());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "house: %s\n", e.what());
        return 1;
    }
}
