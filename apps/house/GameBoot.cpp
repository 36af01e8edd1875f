// Booting the game and the bot's run.
#include "GameBoot.h"

#include <cstdio>
#include <string>

#include "engine/scene/SceneManager.h"
#include "game/assembly/GameSetup.h"

namespace house::app {

void BootGame(const std::shared_ptr<const GameContent>& content, GameSetup::Options options) {
    GameSetup::Register(content, options);
    engine::SceneManager::LoadScene(GameSetup::StartScene);
}

AutoplayResult PlayByBot(const AutoplayRequest& request, const std::shared_ptr<const GameContent>& content,
                         const std::shared_ptr<engine::ScriptedFingerSource>& fingers, std::function<void()> stepFrame,
                         AutoPlayer::Settings settings) {
    settings.letTimeRunOut = request.letTimeRunOut;
    AutoPlayer bot(content, fingers, std::move(stepFrame), settings);
    return bot.Play(request.all ? 0 : request.levels, [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    });
}

void PrintAutoplaySummary(const AutoplayResult& result) {
    std::printf("autoplay: %d won, %d failed\n", result.won, result.failed);
    if (result.timedOut > 0) std::printf("autoplay: %d lost on purpose by the clock and retried\n", result.timedOut);
    std::fflush(stdout);
}

}  // namespace house::app
