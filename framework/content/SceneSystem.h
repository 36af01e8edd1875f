// Loads and unloads the game's scenes on top of the permanent ones. Scenes it loads additively sit
// in ordered slots: loading into slot n first unloads slot n and every slot after it, last first.
// A load may be wrapped in the loading window. Every engine scene notification becomes a scene
// event (and a game-scene event first, for the game scenes). At its start it loads the permanent
// scenes and, at the end of that first frame, runs loadFirstLevel: the start-up wiring has the
// level system load the current level there (the levels stand on the scenes, not the other way).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/AsyncOperation.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Scene.h"
#include "framework/content/ILoadingApperable.h"
#include "framework/content/ISceneSystem.h"
#include "framework/core/BaseSystem.h"

namespace orvo {

class SceneSystem final : public BaseSystem<SceneSystem>, public ISceneSystem, public ILoadingApperable {
public:
    static constexpr int ExecutionOrder = 999;

    const std::vector<SceneReference>& GameScenes() const override { return gameScenes; }
    void LoadScene(std::string sceneName, int sceneOrderIndex, LoadingType loadingType,
                   std::function<void()> onSceneLoaded) override;
    bool IsSceneOpen(const std::string& sceneNameOrPath) const override;
    bool IsSceneValid(const std::string& sceneNameOrPath) const override;
    // The level scene (game scene 0) into slot 0, behind the loading window.
    void LoadGameScene();

    engine::Routine AppearLoadingWindow(LoadingWindow* loadingWindow, LoadingType loadingType) override;
    engine::Routine DisappearLoadingWindow(LoadingWindow* loadingWindow, LoadingType loadingType) override;

    // What the slots hold now, in slot order (the names or paths the loads were given).
    const std::vector<std::string>& ActiveScenes() const { return activeScenes; }
    // Loads still waiting for the engine.
    size_t LoadingOperationCount() const { return loadingOperations.size(); }

    // Scene data.
    std::vector<SceneReference> permanentScenes;  // always loaded; never in a slot
    std::vector<SceneReference> gameScenes;       // element 0: the level scene
    bool MAKE_LAST_ADDITIVE_SCENE_ACTIVE = true;
    // Run once, at the end of the frame the system started in; empty: no level is loaded then.
    std::function<void()> loadFirstLevel;

    void Initialize() override;
    void DeInitialize() override;
    // Loads the permanent scenes, then runs loadFirstLevel at the end of this frame.
    void OnStart() override;

protected:
    void OnDestroy() override;

private:
    void RemoveSceneListeners();
    void LoadPermanentScenes();
    engine::Routine LoadFirstLevel();
    engine::Routine LoadWithLoadingWindow(std::string sceneName, int sceneOrderIndex, LoadingType loadingType,
                                          std::function<void()> onSceneLoaded);
    engine::Routine LoadAdditive(std::string sceneName, int sceneOrderIndex, std::function<void()> onSceneLoaded);
    bool IsGameScene(engine::Scene scene) const;
    void OnSceneLoaded(engine::Scene scene);
    void OnSceneUnloaded(engine::Scene scene);

    std::vector<std::shared_ptr<engine::AsyncOperation>> loadingOperations;
    std::vector<std::string> activeScenes;
    int _loadedListener = 0;
    int _unloadedListener = 0;
};

}  // namespace orvo
