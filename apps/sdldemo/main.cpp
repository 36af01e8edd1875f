// The SDL backend's demo: a window with a small scene, sound on taps, F12 for screenshots.
//
//     sdldemo [--windowed 540x960] [--screenshot-after 1 --screenshot out.png [--verify]]
//             [--lose-context-at-frame N]
//
// --verify checks the scripted screenshot (colours where the shapes stand) and fails the exit
// code when it is wrong; --lose-context-at-frame replaces the GL context after that frame, as a
// phone may (scripted screenshots wait for at least five frames, so N below that comes first).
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
    std::optional<int> loseContextAt;
};

DemoFlags ParseDemoFlags(const std::vector<std::string>& rest) {
    DemoFlags flags;
    for (size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == "--verify") {
            flags.verify = true;
        } else if (rest[i] == "--lose-context-at-frame" && i + 1 < rest.size()) {
            int frame = 0;
            const std::string& text = rest[++i];
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), frame);
            if (error != std::errc() || end != text.data() + text.size() || frame < 1)
                throw engine::SdlOptionsError("--lose-context-at-frame expects a frame number from 1, not '" + text +
                                              "'");
            flags.loseContextAt = frame;
        } else {
            throw engine::SdlOptionsError("unknown argument '" + rest[i] + "'");
        }
    }
    return flags;
}

// Drawn frames come first, so there is something to lose.
engine::Routine LoseContextLater(engine::SdlPlatform* platform, int frames) {
    for (int i = 0; i < frames; ++i) co_await engine::NextFrame{};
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
        std::fprintf(stderr, "sdldemo: %s\nusage: sdldemo [options]\n%s  --verify\n  --lose-context-at-frame N\n",
                     e.what(), engine::SdlOptions::Usage());
        return 2;
    }
    try {
        options.productName = "HouseDemo";
        engine::SdlPlatform platform(options);
        sdldemo::DemoScene scene;
        int result = platform.Run([&] {
            scene = sdldemo::BuildDemoScene(platform.contentDir());
            if (flags.loseContextAt) engine::SharedRoutines::Start(LoseContextLater(&platform, *flags.loseContextAt));
        });
        if (flags.loseContextAt && platform.rendererBuildCount() < 2) {
            std::fprintf(stderr, "sdldemo: the renderer did not rebuild after the context loss (%d builds)\n",
                         platform.rendererBuildCount());
            result = 1;
        }
        if (result == 0 && flags.verify) result = sdldemo::CheckScreenshot(options.screenshotFile, scene) == 0 ? 0 : 1;
        return result;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sdldemo: %s\n", e.what());
        return 1;
    }
}
