// Booting the game and the bot's run.
#include "GameBoot.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "framework/publishing/DesktopAdService.h"
#include "framework/publishing/DesktopReviewService.h"
#include "framework/publishing/FileAnalyticsService.h"
#include "game/assembly/GameSetup.h"
#include "game/assembly/SaveReset.h"
#include "game/assembly/TouchRecorder.h"
#include "game/assembly/TouchReplay.h"

namespace house::app {

// This turns the program's options into the game's own. Each call creates new service objects, so
// two results share none of them.
GameSetup::Options SetupOptions(const ProgramOptions& options) {
    GameSetup::Options setup;
    setup.fingerCursor = options.fingerCursor;
    setup.startLevel = options.startLevel;
    setup.logFilter = options.logLevel;
    setup.privacyPolicyUrl = kPrivacyPolicyUrl;
    setup.publishing.developmentMode = options.adsDevelopmentMode;
    // In development mode adService keeps the value GameSetup::Options gave it; otherwise the
    // desktop one is put in. The analytics and review services below are set in both modes.
    if (!options.adsDevelopmentMode) setup.publishing.adService = std::make_shared<orvo::DesktopAdService>();
    setup.publishing.analyticsService = std::make_shared<orvo::FileAnalyticsService>();
    setup.publishing.reviewService = std::make_shared<orvo::DesktopReviewService>(kStorePageUrl);
    return setup;
}

void ResetSaveIfAsked(const ProgramOptions& options) {
    if (!options.resetSave) return;
    // SetAside returns the path where the old save is now kept, or nothing when there was none to
    // move, and the message tells the player which of the two happened.
    if (const std::optional<std::filesystem::path> kept = SaveReset::SetAside())
        std::printf("house: starting from a fresh save; the old one is kept as %s\n", kept->string().c_str());
    else
        std::printf("house: starting from a fresh save; there was no old one\n");
}

void BootGame(const std::shared_ptr<const GameContent>& content, const ProgramOptions& options) {
    GameSetup::Boot(content, SetupOptions(options));
}

void FinishRecording(TouchRecorder& recorder, const std::filesystem::path& file) {
    // The recording is finished before the message, so the line is not printed if Finish throws.
    recorder.Finish(file);
    std::printf("record: %zu frames written to %s\n", recorder.frameCount(), file.string().c_str());
}

// The result suits a process exit code: 0 when the replay ended as recorded, 1 when it did not. An
// empty string from CompareEnd means no difference; otherwise the text says what differs.
int ReportReplay(const TouchReplay& replay, const std::filesystem::path& file) {
    const std::string difference = replay.CompareEnd();
    if (!difference.empty()) {
        std::printf("replay: %s: %s\n", file.string().c_str(), difference.c_str());
        return 1;
    }
    std::printf("replay: %zu frames played; the save file is the recorded one\n", replay.played());
    return 0;
}

AutoplayResult PlayByBot(const AutoplayRequest& request, const std::shared_ptr<const GameContent>& content,
                         const std::shared_ptr<engine::ScriptedFingerSource>& fingers, std::function<void()> stepFrame,
                         AutoPlayer::Settings settings) {
    // The request overrides this one setting in the function's own copy; the rest stay as the
    // caller chose.
    settings.letTimeRunOut = request.letTimeRunOut;
    AutoPlayer bot(content, fingers, std::move(stepFrame), settings);
    // Play is given 0 when all levels are wanted, so request.all wins over any number in
    // request.levels. Each line is flushed at once, so progress can be followed even when the
    // output goes to a file or a pipe, where it would otherwise wait in a buffer.
    return bot.Play(request.all ? 0 : request.levels, [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    });
}

void PrintAutoplaySummary(const AutoplayResult& result) {
    std::printf("autoplay: %d won, %d failed\n", result.won, result.failed);
    // This line appears only when at least one level was lost to the clock on purpose, so an
    // ordinary run ends with a single summary line.
    if (result.timedOut > 0) std::printf("autoplay: %d lost on purpose by the clock and retried\n", result.timedOut);
    std::fflush(stdout);
}

}  // namespace house::app
