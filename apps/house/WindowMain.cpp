// The windowed run: boot, the optional bot and the pictures of moments.
#include "WindowMain.h"

#include <cstdio>
#include <string>

#include "GameBoot.h"
#include "backends/sdl/SdlOptions.h"
#include "backends/sdl/SdlPlatform.h"
#include "engine/input/FingerSource.h"
#include "engine/input/Gestures.h"
#include "engine/input/ScriptedFingerSource.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/assembly/MomentWatch.h"

namespace house::app {
namespace {

// Thrown out of the bot's frame step when the window has closed: the bot has nothing to play on.
struct WindowClosed {};

// Slower than headless, so that a person watching can see each level come in and follow each drag.
constexpr int kVisibleDragFrames = 30;
constexpr double kLookSeconds = 0.6;
// After the bot's last level: how long the window waits for moments still to be pictured, and
// how long the end stays on screen.
constexpr double kMomentWaitSeconds = 15;
constexpr double kLingerSeconds = 1;

MomentWatch* WatchMoments(const ProgramOptions& options, engine::SdlPlatform& platform) {
    if (options.screenshotsAt.empty()) return nullptr;
    auto* watch = engine::SceneObject::Create("Screenshot Moments")->AddComponent<MomentWatch>();
    for (const MomentShot& shot : options.screenshotsAt)
        watch->Watch(shot.moment, [&platform, file = shot.file] { platform.RequestScreenshot(file); });
    return watch;
}

// Steps frames for `seconds` of real time, or until `done` holds.
template <class Done>
void StepFor(engine::SdlPlatform& platform, double seconds, Done done) {
    const double end = platform.Now() + seconds;
    while (!done() && platform.Now() < end)
        if (!platform.StepFrame()) throw WindowClosed{};
}

// The bot's run in the window; returns the exit status.
int Autoplay(const AutoplayRequest& request, const std::shared_ptr<const GameContent>& content,
             engine::SdlPlatform& platform, engine::Ref<MomentWatch> watch) {
    auto scripted = std::make_shared<engine::ScriptedFingerSource>();
    const std::shared_ptr<engine::FingerSource> own = platform.fingerSource();
    engine::Gestures::SetSource(scripted);
    AutoPlayer::Settings settings;
    settings.dragFrames = kVisibleDragFrames;
    settings.lookSeconds = kLookSeconds;
    AutoplayResult result;
    bool closed = false;
    try {
        result = PlayByBot(
            request, content, scripted,
            [&platform] {
                if (!platform.StepFrame()) throw WindowClosed{};
            },
            settings);
        StepFor(platform, kMomentWaitSeconds, [&] { return !watch || watch->AllSeen(); });
        StepFor(platform, kLingerSeconds, [] { return false; });
    } catch (const WindowClosed&) {
        closed = true;
    }
    engine::Gestures::SetSource(own);
    PrintAutoplaySummary(result);
    if (closed) std::printf("autoplay: stopped, the window was closed\n");
    platform.Quit();
    return result.failed == 0 && !closed ? 0 : 1;
}

}  // namespace

int RunWindowed(const ProgramOptions& options, const std::shared_ptr<const GameContent>& content,
                const std::filesystem::path& contentDir) {
    engine::SdlOptions window = engine::SdlOptions::Parse(options.rest);
    if (!window.rest.empty()) throw ProgramOptionsError("unknown argument '" + window.rest.front() + "'");
    if (options.dataDir) window.dataDir = options.dataDir->string();
    if (window.contentDir.empty()) window.contentDir = contentDir.string();
    window.productName = kProductName;
    engine::SdlPlatform platform(window);

    int status = 0;
    engine::Ref<MomentWatch> watch;
    const int loop = platform.Run([&] {
        BootGame(content, {.fingerCursor = options.fingerCursor});
        watch = WatchMoments(options, platform);
        if (options.autoplay) status = Autoplay(*options.autoplay, content, platform, watch);
    });
    if (loop != 0) status = 1;
    if (const MomentWatch* w = watch.Get())
        for (const MomentShot& shot : options.screenshotsAt)
            if (!w->HasSeen(shot.moment)) {
                std::fprintf(stderr, "house: the moment '%s' never came; %s was not written\n",
                             std::string(GameMomentName(shot.moment)).c_str(), shot.file.string().c_str());
                status = 1;
            }
    return status;
}

}  // namespace house::app
