// The start-up scene's contents.
#include "framework/startup/BootScene.h"

#include <algorithm>
#include <memory>

#include "engine/audio/AudioMixerGroup.h"
#include "framework/audio/MusicSystem.h"
#include "framework/audio/SoundSystem.h"
#include "framework/audio/VibrationSystem.h"
#include "framework/content/AddressablesSystem.h"
#include "framework/content/LoadingWindow.h"
#include "framework/content/SceneSystem.h"
#include "framework/core/AppSystem.h"
#include "framework/core/CameraSystem.h"
#include "framework/core/Orvo.h"
#include "framework/core/TimeScaleSystem.h"
#include "framework/gamestates/GameStateSystem.h"
#include "framework/input/InputSystem.h"
#include "framework/levels/BonusLevelController.h"
#include "framework/levels/DefaultLevelController.h"
#include "framework/levels/GamePlayPoolSystem.h"
#include "framework/levels/LevelSpawnManager.h"
#include "framework/levels/LevelSystem.h"
#include "framework/levels/WinFXPoolController.h"
#include "framework/popups/PopUpSystem.h"
#include "framework/publishing/FrameworkSystem.h"
#include "framework/publishing/RateUsHandler.h"
#include "framework/publishing/RemoteConfigurationSystem.h"
#include "framework/save/SaveSystem.h"
#include "framework/tutorial/TutorialSystem.h"
#include "framework/windows/WindowSystem.h"

namespace orvo {
namespace {

template <class T>
T* AddOnOwnObject(const char* name, engine::Transform* parent = nullptr) {
    return engine::SceneObject::Create(name, parent)->AddComponent<T>();
}

// Runs whenever the boot scene is built. It creates each component first and then copies that
// component's share of the settings into it, leaving the settings unchanged, so a second build
// starts from the same values.
void BuildBootScene(const BootSceneSettings& settings) {
    AddOnOwnObject<AppSystem>("AppSystem")->appSettings = settings.appSettings;
    AddOnOwnObject<SaveSystem>("SaveSystem");

    auto* gameStates = AddOnOwnObject<GameStateSystem>("GameStateSystem");
    // An empty list must not be assigned, since that would wipe the states the system comes with.
    if (!settings.gameStates.empty()) gameStates->gameStates = settings.gameStates;
    gameStates->useHistoryForInitialState = settings.useHistoryForInitialState;

    auto* levels = AddOnOwnObject<LevelSystem>("LevelSystem");
    levels->SetAllLevels(settings.allLevels);
    // The framework's two controllers become children of the level system's object, while the
    // game's callback is handed that object itself and runs after both exist.
    engine::Transform* controllers = &levels->transform();
    AddOnOwnObject<DefaultLevelController>("DefaultLevelController", controllers);
    AddOnOwnObject<BonusLevelController>("BonusLevelController", controllers);
    if (settings.addLevelControllers) settings.addLevelControllers(levels->sceneObject());

    auto* windows = AddOnOwnObject<WindowSystem>("WindowSystem");
    // The game's templates first: a window is made from the first template of its class, so a
    // game's own won window (or loading window, or any other) replaces the framework's default.
    windows->windowPrefabs = settings.windowTemplates;
    // Has to follow the assignment above, which replaces the whole list and would drop this entry.
    windows->windowPrefabs.push_back(LoadingWindow::MakeTemplate());

    AddOnOwnObject<TutorialSystem>("TutorialSystem")->handTutorialPrefabs = settings.handTutorialTemplates;

    auto* scenes = AddOnOwnObject<SceneSystem>("SceneSystem");
    // Added before the extra scenes so that the level scene takes the lower index: with two extra
    // scenes the order is level, first extra, second extra.
    scenes->gameScenes.emplace_back(settings.levelScenePath);
    for (const SceneReference& scene : settings.extraGameScenes) scenes->gameScenes.push_back(scene);
    scenes->permanentScenes = settings.permanentScenes;
    // Looked up when it runs rather than captured: GetSystem finds the live level system, or makes
    // one when the scene's own has gone by then.
    scenes->loadFirstLevel = [] { Orvo::GetSystem<LevelSystem>()->ConfigureAndLoadLevel(); };

    AddOnOwnObject<GamePlayPoolSystem>("GamePlayPoolSystem");
    AddOnOwnObject<InputSystem>("InputSystem");
    AddOnOwnObject<VibrationSystem>("VibrationSystem");
    auto* sounds = AddOnOwnObject<SoundSystem>("SoundSystem");
    sounds->soundMixerGroup = std::make_shared<engine::AudioMixerGroup>("Sound");
    sounds->uiSounds = settings.uiSounds;
    auto* music = AddOnOwnObject<MusicSystem>("MusicSystem");
    music->musicMixerGroup = std::make_shared<engine::AudioMixerGroup>("Music");
    music->musicList = settings.musicList;
    AddOnOwnObject<PopUpSystem>("PopUpSystem")->popupPrefabs = settings.popUpTemplates;
    AddOnOwnObject<TimeScaleSystem>("TimeScaleSystem");
    AddOnOwnObject<CameraSystem>("CameraSystem");
    AddOnOwnObject<AddressablesSystem>("AddressablesSystem");
    AddOnOwnObject<LevelSpawnManager>("LevelSpawnManager");
    // The publishing settings are split between two components: the ad service, analytics service
    // and development mode go here, the review service to the RateUsHandler below.
    auto* publishing = AddOnOwnObject<FrameworkSystem>("FrameworkSystem");
    publishing->adService = settings.publishing.adService;
    publishing->analyticsService = settings.publishing.analyticsService;
    publishing->developmentMode = settings.publishing.developmentMode;
    AddOnOwnObject<RemoteConfigurationSystem>("RemoteConfigurationSystem");
    AddOnOwnObject<RateUsHandler>("RateUsHandler")->reviewService = settings.publishing.reviewService;
    // Without a valid template no controller is made at all, rather than one with nothing to
    // spawn.
    if (settings.winFxTemplate.IsValid())
        AddOnOwnObject<WinFXPoolController>("WinFXPoolController")->winFxPrefab = settings.winFxTemplate;
}

}  // namespace

void RegisterBootScene(BootSceneSettings settings) {
    // Three cases: a given builder is registered for the path; without one, a path missing from
    // the build list gets a builder that does nothing; without one and with the path already
    // listed, the list is left alone, so a builder registered earlier still fills the level scene.
    if (settings.levelSceneBuilder)
        engine::SceneManager::AddToBuild(settings.levelScenePath, settings.levelSceneBuilder);
    else if (std::find(engine::SceneManager::BuildPaths().begin(), engine::SceneManager::BuildPaths().end(),
                       settings.levelScenePath) == engine::SceneManager::BuildPaths().end())
        engine::SceneManager::AddToBuild(settings.levelScenePath, [](engine::Scene) {});
    // Copied out before the call below, because the lambda's capture moves settings and the order
    // in which arguments are evaluated is unspecified: reading settings.bootScenePath in that same
    // call could find an emptied string.
    const std::string bootPath = settings.bootScenePath;
    engine::SceneManager::AddToBuild(bootPath, [settings = std::move(settings)](engine::Scene bootScene) {
        BuildBootScene(settings);
        // Runs last, so the hook can find the framework's objects. It is optional, and calling an
        // empty std::function would throw.
        if (settings.addToBootScene) settings.addToBootScene(bootScene);
    });
}

}  // namespace orvo
