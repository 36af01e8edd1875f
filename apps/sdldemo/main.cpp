// The SDL backend's demo: a window with a small scene, sound on taps, F12 for screenshots.
//
//     sdldemo [--windowed 540x960] [--screenshot-after 1 --screenshot out.png [--verify]]
//             [--lose-context-at SECONDS]
//
// --verify checks the scripted screenshot (colours where the shapes stand) and fails the exit
// code when it is wrong; --lose-context-at replaces the GL context mid-run, as a phone may.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <string>

#include "DemoScene.h"
#include "backends/sdl/SdlPlatform.h"
#include "engine/core/Application.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Scheduler.h"
#include "engine/scene/SceneObject.h"

namespace {

struct DemoFlags {
    bool verify = false;
    std::optional<double> loseContextAt;
};

DemoFlags ParseDemoFlags(const std::vector<std::string>& rest) {
    DemoFlags flags;
    for (size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == "--verify") {
            flags.verify = true;
        } else if (rest[i] == "--lose-context-at" && i + 1 < rest.size()) {
            double seconds = 0;
            const std::string& text = rest[++i];
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
            if (error != std::errc() || end != text.data() + text.size() || seconds < 0)
                throw engine::SdlOptionsError("--lose-context-at expects seconds, not '" + text + "'");
            flags.loseContextAt = seconds;
        } else {
            throw engine::SdlOptionsError("unknown argument '" + rest[i] + "'");
        }
    }
    return flags;
}

// Waits for the first drawn frame, so there is something to lose, then the given time.
engine::Routine LoseContextLater(engine::SdlPlatform* platform, double seconds) {
    co_await engine::Until{[platform] { return platform->rendererBuildCount() > 0; }};
    co_await engine::RealSeconds{static_cast<float>(seconds)};
    platform->SimulateContextLoss();
}

}  // namespace

int main(int argc, char** argv) {
    engine::SdlOptions options;
    DemoFlags flags;
    try {
        options = engine::SdlOptions::Parse(argc, argv);
        flags = ParseDemoFlags(options.rest);
        if (flags.verify && options.screenshotFile.empty())
            throw engine::SdlOptionsError("--verify needs --screenshot-after and --screenshot");
    } catch (const engine::SdlOptionsError& e) {
        std::fprintf(stderr, "sdldemo: %s\nusage: sdldemo [options]\n%s  --verify\n  --lose-context-at SECONDS\n",
                     e.what(), engine::SdlOptions::Usage());
        return 2;
    }
    try {
        engine::Application::productName = "HouseDemo";
        engine::SdlPlatform platform(options);
        sdldemo::DemoScene scene;
        int result = platform.Run([&] {
            scene = sdldemo::BuildDemoScene(platform.contentDir());
            if (flags.loseContextAt) engine::SharedRoutines::Start(LoseContextLater(&platform, *flags.loseContextAt));
        });
        if (flags.loseContextAt && platform.rendererBuildCount() < 2) {
            std::fprintf(stderr, "sdldemo: the renderer did not rebuild after the context loss (%d builds)\n", platform.rendererBuildCount());
            result = 1;
        }
        if (result == 0 && flags.verify) result = sdldemo::CheckScreenshot(options.screenshotFile, scene) == 0 ? 0 : 1;
        return result;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sdldemo: %s\n", e.what());
        return 1;
    }
}
