// What the headless and the windowed run of the program share: booting the game from its
// content, and the bot that plays it through scripted fingers.
#pragma once

#include <functional>
#include <memory>

#include "engine/input/ScriptedFingerSource.h"
#include "game/assembly/AutoPlayer.h"
#include "game/assembly/GameSetup.h"
#include "game/assembly/ProgramOptions.h"
#include "game/content/GameContent.h"

namespace house::app {

// Names the window and the per-user data folder.
constexpr const char* kProductName = "House";
// The full game's store page, which the playable's install button opens.
constexpr const char* kStoreUrl = "https://play.google.com/store/apps/details?id=com.example.house";

// Registers the content's templates and scenes and loads the start-up scene.
void BootGame(const std::shared_ptr<const GameContent>& content, GameSetup::Options options = {});

// Plays what the request asks for, printing one line per level; stepFrame advances one frame.
AutoplayResult PlayByBot(const AutoplayRequest& request, const std::shared_ptr<const GameContent>& content,
                         const std::shared_ptr<engine::ScriptedFingerSource>& fingers, std::function<void()> stepFrame,
                         AutoPlayer::Settings settings = {});

// The closing line both runs print, e.g. "autoplay: 3 won, 0 failed".
void PrintAutoplaySummary(const AutoplayResult& result);

}  // namespace house::app
