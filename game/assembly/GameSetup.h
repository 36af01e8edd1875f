// Everything the game registers from its content before the first scene loads: a template per
// room and per house, the level list, the level scene and the start-up scene that carries them.
//
//   house::GameSetup::Register(content);
//   engine::SceneManager::LoadScene(house::GameSetup::StartScene);
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "framework/levels/AllLevels.h"
#include "framework/publishing/PublishingServices.h"
#include "framework/startup/BootScene.h"
#include "game/content/GameContent.h"

namespace house {

class GameSetup {
public:
    static constexpr const char* StartScene = orvo::BootSceneSettings::BOOT_SCENE;

    // Registers "rooms/<name>" for every room and "houses/<name>" for every house; returns the
    // level list made from the content's level records.
    static std::shared_ptr<orvo::AllLevels> RegisterTemplates(const std::shared_ptr<const GameContent>& content);
    struct Options {
        // The finger cursor follows the pointer (for recordings of the game).
        bool fingerCursor = false;
        // The product's privacy policy, opened from the settings pop-up.
        std::string privacyPolicyUrl;
        // The ad, analytics and review services the game talks to.
        orvo::PublishingServices publishing;
        // Play starts at this shown level number instead of the saved one.
        std::optional<int> startLevel;
        // The lowest kind of message logged, instead of the application settings' default.
        std::optional<engine::LogType> logFilter;
    };

    // The templates, then the start-up scene with the level list, the game's screens (windows,
    // static canvas, opening loader, the house-complete toast), the settings pop-up, the declared
    // sounds and music, and "scenes/Level" in the build.
    static void Register(const std::shared_ptr<const GameContent>& content, const Options& options);
    static void Register(const std::shared_ptr<const GameContent>& content) { Register(content, Options{}); }
    // Register, then the start-up scene loaded; a start level replaces the saved progress before
    // the first level loads (at the end of the first frame).
    static void Boot(const std::shared_ptr<const GameContent>& content, Options options);
    // Changed content into the running game: its templates and level scene replace the old ones,
    // the level system takes its level list, and the current level loads again (as a restart does).
    static void Reload(const std::shared_ptr<const GameContent>& content);
};

}  // namespace house
