// The windowed run: boot, the optional bot and the pictures of moments.
#include "WindowMain.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameBoot.h"
#include "backends/sdl/SdlOptions.h"
#include "backends/sdl/SdlPlatform.h"
#include "engine/input/FingerSource.h"
#include "engine/input/Gestures.h"
#include "engine/input/RecordingFingerSource.h"
#include "engine/input/ScriptedFingerSource.h"
#include "engine/platform/DebugOverlay.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "framework/devtools/DevPanels.h"
#include "game/assembly/ContentPanel.h"
#include "game/assembly/ContentWatch.h"
#include "game/assembly/MomentWatch.h"
#include "game/assembly/TouchRecorder.h"
#include "game/assembly/TouchRecording.h"
#include "game/assembly/TouchReplay.h"
#include "game/content/ContentDigest.h"

namespace house::app {
namespace {

// Thrown out of the bot's frame step when the window has closed: the bot has nothing to play on.
struct WindowClosed {};

// Slower than headless, so that a person watching can see each level come in and follow each drag.
constexpr int kVisibleDragFrames = 30;
constexpr double kLookSeconds = 0.6;
// Long enough for a first level's hand to play a whole pass before the bot's touch hides it.
constexpr double kTutorialLookSeconds = 3.5;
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

// The bot's fingers go through the recorder when there is one, so that the recording goes on.
void FeedFingers(std::shared_ptr<engine::FingerSource> fingers, engine::RecordingFingerSource* recording) {
    if (recording)
        recording->SetInner(std::move(fingers));
    else
        engine::Gestures::SetSource(std::move(fingers));
}

// The bot's run in the window; returns the exit status.
int Autoplay(const AutoplayRequest& request, const std::shared_ptr<const GameContent>& content,
             engine::SdlPlatform& platform, engine::Ref<MomentWatch> watch, engine::RecordingFingerSource* recording) {
    auto scripted = std::make_shared<engine::ScriptedFingerSource>();
    const std::shared_ptr<engine::FingerSource> own = platform.fingerSource();
    FeedFingers(scripted, recording);
    AutoPlayer::Settings settings;
    settings.dragFrames = kVisibleDragFrames;
    settings.lookSeconds = kLookSeconds;
    settings.tutorialLookSeconds = kTutorialLookSeconds;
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
    FeedFingers(own, recording);
    PrintAutoplaySummary(result);
    if (closed) std::printf("autoplay: stopped, the window was closed\n");
    platform.Quit();
    return result.failed == 0 && !closed ? 0 : 1;
}

// Plays every recorded frame with its recorded delta, then closes the window.
void Replay(TouchReplay& replay, engine::SdlPlatform& platform) {
    platform.SetFrameDelta([&replay] { return replay.NextDelta(); });
    while (!replay.Done())
        if (!platform.StepFrame()) break;
    platform.SetFrameDelta(nullptr);
    platform.Quit();
}

bool Gives(const std::vector<std::string>& args, const char* flag) {
    return std::find(args.begin(), args.end(), flag) != args.end();
}

}  // namespace

int RunWindowed(const ProgramOptions& options, const std::shared_ptr<const GameContent>& content,
                const std::filesystem::path& contentDir) {
    std::optional<TouchRecording> recording;
    if (options.replay) recording = TouchRecording::Read(*options.replay);
    engine::SdlOptions window = engine::SdlOptions::Parse(options.rest);
    if (!window.rest.empty()) throw ProgramOptionsError("unknown argument '" + window.rest.front() + "'");
    if (options.dataDir) window.dataDir = options.dataDir->string();
    if (window.contentDir.empty()) window.contentDir = contentDir.string();
    window.productName = kProductName;
    // A replay opens the window at the recorded size unless told otherwise.
    if (recording && !Gives(options.rest, "--windowed") && !window.fullscreen) {
        window.windowWidth = recording->start.screenWidth;
        window.windowHeight = recording->start.screenHeight;
    }
    engine::SdlPlatform platform(window);

    int status = 0;
    engine::Ref<MomentWatch> watch;
    std::optional<TouchRecorder> recorder;
    std::optional<TouchReplay> replay;
    const int loop = platform.Run([&] {
        ResetSaveIfAsked(options);
        const std::string digest = options.record || options.replay ? ContentDigest::Of(contentDir) : "";
        ProgramOptions run = options;
        if (recording) {
            replay.emplace(std::move(*recording));
            run.startLevel = options.startLevel ? options.startLevel : replay->recording().start.startLevel;
            if (const std::string why = replay->Refusal(digest, run.startLevel); !why.empty()) {
                std::fprintf(stderr, "house: cannot replay %s: %s\n", options.replay->string().c_str(), why.c_str());
                replay.reset();
                status = 1;
                platform.Quit();
                return;
            }
            replay->Install();
        } else if (options.record) {
            recorder.emplace(digest, options.startLevel, platform.fingerSource());
        }
        BootGame(content, run);
        // The debug overlay's panels (F1, --overlay); nothing of them runs while it is closed.
        orvo::AddDevPanels(engine::DebugOverlay::Get());
        watch = WatchMoments(options, platform);
        if (options.watch) {
            auto* contentWatch = engine::SceneObject::Create("Content Watch")->AddComponent<ContentWatch>();
            contentWatch->Watch(contentDir, content);
            engine::DebugOverlay::Get().Add(std::make_unique<ContentPanel>(contentWatch));
        }
        if (replay)
            Replay(*replay, platform);
        else if (options.autoplay)
            status = Autoplay(*options.autoplay, content, platform, watch, recorder ? &recorder->source() : nullptr);
    });
    if (recorder) FinishRecording(*recorder, *options.record);
    if (replay && ReportReplay(*replay, *options.replay) != 0) status = 1;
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
