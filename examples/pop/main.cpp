// The example game's program: in a window, or headless until the first level waits for its
// first touch.
//
//   pop [--headless] [--data-dir DIR] [window flags]
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "backends/headless/HeadlessRuntime.h"
#include "backends/sdl/SdlOptions.h"
#include "backends/sdl/SdlPlatform.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "examples/pop/PopGame.h"
#include "framework/core/Orvo.h"
#include "framework/gamestates/GameReadyState.h"
#include "framework/gamestates/GameStateSystem.h"
#include "framework/startup/BootScene.h"

namespace {

// guide: boot
void Boot() {
    // Registration comes first, so the game's own parts are known by the time the boot scene
    // starts.
    pop::PopGame::Register();
    engine::SceneManager::LoadScene(orvo::BootSceneSettings::BOOT_SCENE);
}
// guide: end boot

int RunHeadless(const std::string& dataDir) {
    engine::HeadlessSettings settings;
    settings.dataFolder = dataDir;
    settings.productName = "Pop";
    // The runtime must exist before Boot, which loads a scene, and must outlive the calls on the
    // world below.
    engine::HeadlessRuntime runtime(settings);
    Boot();
    // Runs until the game state is GameReadyState, for at most 10 seconds. A dynamic_cast of a
    // null state gives null, so having no state yet simply counts as not ready.
    const bool ready = runtime.RunUntil(
        [] {
            auto* states = orvo::Orvo::GetSystem<orvo::GameStateSystem>();
            return dynamic_cast<orvo::GameReadyState*>(states->CurrentGameState()) != nullptr;
        },
        10);
    // Going to the background writes the save file, as on a phone.
    engine::World::Get().SendApplicationPause(true);
    // Quit follows the pause, so the save is written first. Both are sent even when no level
    // became ready.
    engine::World::Get().SendApplicationQuit();
    std::printf(ready ? "pop: level 1 is ready for the first touch\n" : "pop: no level was ready\n");
    return ready ? 0 : 1;
}

}  // namespace

// Exit codes: 2 for an unknown argument, 1 for an exception or a headless run with no ready level,
// 0 for a headless run that got there.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        // Parse stands inside the try, so an exception from a bad flag is printed and ends with 1.
        // What it does not take itself is left in rest.
        engine::SdlOptions window = engine::SdlOptions::Parse(args);
        bool headless = false;
        for (const std::string& arg : window.rest) {
            // The only argument accepted from the rest is --headless; repeating it does no harm.
            if (arg != "--headless") {
                std::fprintf(stderr, "pop: unknown argument '%s'\nusage: pop [--headless] [--data-dir DIR]\n%s",
                             arg.c_str(), engine::SdlOptions::Usage());
                return 2;
            }
            headless = true;
        }
        // Without --data-dir a headless run saves to pop-data, a path relative to the working
        // directory.
        if (headless) return RunHeadless(window.dataDir.empty() ? "pop-data" : window.dataDir);
        window.productName = "Pop";
        engine::SdlPlatform platform(window);
        // Boot is handed over for the platform to call, while RunHeadless calls it itself.
        return platform.Run(Boot);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pop: %s\n", e.what());
        return 1;
    }
}
