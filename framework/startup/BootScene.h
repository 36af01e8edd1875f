// The program's start-up scene, registered in the build's scene list: every framework system on
// its own object (their execution orders bring them up in the start-up order), the level
// controllers under the level system, the window templates (the loading window and the game's
// own), the level spawn manager, and the level scene (game scene 0) that the level controllers
// reload for every level.
//
//   orvo::BootSceneSettings boot;
//   boot.allLevels = levels;                                  // the level list, made by the game
//   boot.levelSceneBuilder = [](engine::Scene) { /* the puzzle's scene entry */ };
//   orvo::RegisterBootScene(boot);
//   engine::SceneManager::LoadScene(orvo::BootSceneSettings::BOOT_SCENE);
//
// The first level is loaded at the end of the first frame after the scene loads.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "framework/audio/Music.h"
#include "framework/audio/Sound.h"
#include "framework/content/SceneReference.h"
#include "framework/core/AppSettings.h"
#include "framework/levels/AllLevels.h"
#include "framework/publishing/PublishingServices.h"

namespace orvo {

class BaseGameState;

struct BootSceneSettings {
    static constexpr const char* BOOT_SCENE = "scenes/Boot";
    static constexpr const char* LEVEL_SCENE = "scenes/Level";

    std::string bootScenePath = BOOT_SCENE;
    // Game scene 0, reloaded for every level.
    std::string levelScenePath = LEVEL_SCENE;
    // Fills the level scene. Empty: the level scene keeps whatever builder the build list has for
    // it, or is registered empty when it has none yet.
    engine::SceneBuilder levelSceneBuilder;
    // Further game scenes (events for them are game-scene events) and the scenes always loaded.
    std::vector<SceneReference> extraGameScenes;
    std::vector<SceneReference> permanentScenes;

    AppSettings appSettings;
    std::shared_ptr<const AllLevels> allLevels;
    // One object of each of the six state classes; empty keeps the game-state system's defaults.
    std::vector<std::shared_ptr<BaseGameState>> gameStates;
    bool useHistoryForInitialState = false;
    // The game's window templates (its state windows and any other window it shows by type),
    // placed before the framework's own loading window: a template here whose root is of the
    // loading window's class, or derives from it, is the one the window system makes.
    std::vector<engine::Template> windowTemplates;
    // The hand tutorials' templates, the tutorial system's handTutorialPrefabs.
    std::vector<engine::Template> handTutorialTemplates;
    // Pop-up templates, made on demand inside the static canvas's safe area.
    std::vector<engine::Template> popUpTemplates;
    // The sounds UI elements ask for by name or kind, and the music tracks.
    std::vector<Sound> uiSounds;
    std::vector<Music> musicList;
    // The ad, analytics and review services of this platform (see PublishingServices).
    PublishingServices publishing;
    // The win effect's template; a win-effect pool is added when it is valid.
    engine::Template winFxTemplate;

    // Adds level controllers of the game's own classes to the level system's object (register their
    // classes with ClassTypeReference::Register so level records can name them).
    std::function<void(engine::SceneObject& levelSystemObject)> addLevelControllers;
    // Adds the game's own objects to the boot scene (systems, spawn managers, pool controllers),
    // after the framework's; their hooks run with the rest, in execution order.
    std::function<void(engine::Scene bootScene)> addToBootScene;
};

// Registers the boot scene (and the level scene, see levelSceneBuilder) in the build's scene list.
// A later call replaces the earlier registration.
void RegisterBootScene(BootSceneSettings settings);

}  // namespace orvo
