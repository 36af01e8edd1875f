// Everything the game registers from its content before the first scene loads: a template per
// room and per house, the level list, the level scene and the start-up scene that carries them.
//
//   house::GameSetup::Register(content);
//   engine::SceneManager::LoadScene(house::GameSetup::StartScene);
#pragma once

#include <memory>

#include "framework/levels/AllLevels.h"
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
    };

    // The templates, then the start-up scene with the level list, the game's screens (windows,
    // static canvas, opening loader, the house-complete toast) and "scenes/Level" in the build.
    static void Register(const std::shared_ptr<const GameContent>& content, Options options);
    static void Register(const std::shared_ptr<const GameContent>& content) { Register(content, Options{}); }
};

}  // namespace house
