// What the headless and the windowed run of the program share: booting the game from its
// content, and the bot that plays it through scripted fingers.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/input/ScriptedFingerSource.h"
#include "game/assembly/AutoPlayer.h"
#include "game/assembly/GameSetup.h"
#include "game/assembly/ProgramOptions.h"
#include "game/assembly/TouchRecorder.h"
#include "game/assembly/TouchReplay.h"
#include "game/content/GameContent.h"

namespace house::app {

// Names the window and the per-user data folder.
constexpr const char* kProductName = "House";
// The product's privacy policy, opened from the settings pop-up.
constexpr const char* kPrivacyPolicyUrl = "https://house-puzzle.app/privacy";

// The store's page of the full game: the rating card and the playable's install button open it.
constexpr const char* kStorePageUrl = "https://play.google.com/store/apps/details?id=com.orvo.house";

// The set-up the program's flags ask for: the finger cursor, and the desktop's ad, analytics
// (a file in the data folder) and review services.
GameSetup::Options SetupOptions(const ProgramOptions& options);

// --reset-save: sets the old save aside (saying where it went) before anything reads the store.
void ResetSaveIfAsked(const ProgramOptions& options);

// Registers the content's templates and scenes and loads the start-up scene with the start level
// and log level the options name.
void BootGame(const std::shared_ptr<const GameContent>& content, const ProgramOptions& options);

// Writes the recording once the session has gone to the background, and says so.
void FinishRecording(TouchRecorder& recorder, const std::filesystem::path& file);
// Compares the replay's end with the recording and says how it went; returns the exit status.
int ReportReplay(const TouchReplay& replay, const std::filesystem::path& file);

// Plays what the request asks for, printing one line per level; stepFrame advances one frame.
AutoplayResult PlayByBot(const AutoplayRequest& request, const std::shared_ptr<const GameContent>& content,
                         const std::shared_ptr<engine::ScriptedFingerSource>& fingers, std::function<void()> stepFrame,
                         AutoPlayer::Settings settings = {});

// The closing line both runs print, e.g. "autoplay: 3 won, 0 failed".
void PrintAutoplaySummary(const AutoplayResult& result);

}  // namespace house::app
