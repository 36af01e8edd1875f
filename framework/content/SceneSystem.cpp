// Slots, loads behind the loading window, scene events and the start-up load.
#include "framework/content/SceneSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "framework/content/GameSceneLoadedEvent.h"
#include "framework/content/GameSceneUnloadedEvent.h"
#include "framework/content/LoadingWindowRoutines.h"
#include "framework/content/SceneLoadedEvent.h"
#include "framework/content/SceneUnloadedEvent.h"

namespace orvo {
namespace {

// Loads and unloads scenes through routines that run across frames. LoadScene picks the plain or
// the loading-window route, and both end in LoadAdditive, which clears the slots from the
// requested one on, loads the scene, records its name in activeScenes and then calls back.
// Overlapping loads share loadingOperations, so a callback waits until no listed load is pending.
// Separately, the listeners added in Initialize turn engine notifications into events until the
// system is torn down.
bool AllDone(const std::vector<std::shared_ptr<engine::AsyncOperation>>& operations) {
    return std::all_of(operations.begin(), operations.end(), [](const auto& op) { return !op || op->isDone(); });
}

}  // namespace

void SceneSystem::Initialize() {
    BaseSystem::Initialize();
    _loadedListener = engine::SceneManager::AddSceneLoaded([this](engine::Scene scene) { OnSceneLoaded(scene); });
    _unloadedListener = engine::SceneManager::AddSceneUnloaded([this](engine::Scene scene) { OnSceneUnloaded(scene); });
}

void SceneSystem::DeInitialize() {
    RemoveSceneListeners();
    BaseSystem::DeInitialize();
}

void SceneSystem::OnDestroy() {
    BaseSystem::OnDestroy();
    // Destroyed during shutdown the system is not de-initialised, but the engine must not call it
    // back once it is gone.
    RemoveSceneListeners();
}

// Runs twice when the system is destroyed while the framework lives: once through DeInitialize,
// called by the base OnDestroy, and once from this class's OnDestroy. Zeroing both ids makes the
// second run do nothing.
void SceneSystem::RemoveSceneListeners() {
    if (_loadedListener) engine::SceneManager::RemoveListener(_loadedListener);
    if (_unloadedListener) engine::SceneManager::RemoveListener(_unloadedListener);
    _loadedListener = _unloadedListener = 0;
}

void SceneSystem::OnStart() {
    BaseSystem::OnStart();
    LoadPermanentScenes();
    StartRoutine(LoadFirstLevel());
}

void SceneSystem::LoadPermanentScenes() {
    // Scenes already open are skipped, so one that was loaded before this system started does not
    // get a second copy.
    for (const SceneReference& scene : permanentScenes)
        if (!IsSceneOpen(scene) && IsSceneValid(scene))
            engine::SceneManager::LoadScene(scene.ScenePath(), engine::LoadSceneMode::Additive);
}

engine::Routine SceneSystem::LoadFirstLevel() {
    co_await engine::EndOfFrame{};
    if (loadFirstLevel) loadFirstLevel();
}

bool SceneSystem::IsGameScene(engine::Scene scene) const {
    // Compares paths only: an entry of gameScenes given as a bare scene name matches no scene
    // here, although IsSceneOpen would accept it.
    return std::any_of(gameScenes.begin(), gameScenes.end(),
                       [&](const SceneReference& game) { return game.ScenePath() == scene.path(); });
}

void SceneSystem::OnSceneLoaded(engine::Scene scene) {
    if (IsGameScene(scene)) GameSceneLoadedEvent::Create(scene).Send();
    SceneLoadedEvent::Create(scene).Send();
}

void SceneSystem::OnSceneUnloaded(engine::Scene scene) {
    if (IsGameScene(scene)) GameSceneUnloadedEvent::Create(scene).Send();
    SceneUnloadedEvent::Create(scene).Send();
}

bool SceneSystem::IsSceneOpen(const std::string& sceneNameOrPath) const {
    if (sceneNameOrPath.empty()) return false;
    for (engine::Scene scene : engine::SceneManager::LoadedScenes())
        if (scene.name() == sceneNameOrPath || scene.path() == sceneNameOrPath) return true;
    return false;
}

bool SceneSystem::IsSceneValid(const std::string& sceneNameOrPath) const {
    return !sceneNameOrPath.empty() && engine::SceneManager::BuildIndexOf(sceneNameOrPath) >= 0;
}

void SceneSystem::LoadScene(std::string sceneName, int sceneOrderIndex, LoadingType loadingType,
                            std::function<void()> onSceneLoaded) {
    if (loadingType == LoadingType::None)
        StartRoutine(LoadAdditive(std::move(sceneName), sceneOrderIndex, std::move(onSceneLoaded)));
    else
        StartRoutine(
            LoadWithLoadingWindow(std::move(sceneName), sceneOrderIndex, loadingType, std::move(onSceneLoaded)));
}

void SceneSystem::LoadGameScene() {
    if (gameScenes.empty()) {
        engine::Log::Warning("There is no game scene to load.");
        return;
    }
    LoadScene(gameScenes[0].ScenePath(), 0, LoadingType::InAndOut, {});
}

engine::Routine SceneSystem::LoadWithLoadingWindow(std::string sceneName, int sceneOrderIndex, LoadingType loadingType,
                                                   std::function<void()> onSceneLoaded) {
    // The parameters are held by value because the routine resumes in later frames, when the
    // caller's own strings may be gone.
    co_await engine::EndOfFrame{};
    co_await AppearLoadingWindow(ForceGetLoadingWindow(), loadingType);
    co_await LoadAdditive(std::move(sceneName), sceneOrderIndex, std::move(onSceneLoaded));
    // The window is fetched again because the load spans frames and a pointer kept from before it
    // could be stale. This line is also reached when LoadAdditive ends early, so a refused scene
    // does not leave the window up.
    co_await DisappearLoadingWindow(ForceGetLoadingWindow(), loadingType);
}

engine::Routine SceneSystem::LoadAdditive(std::string sceneName, int sceneOrderIndex,
                                          std::function<void()> onSceneLoaded) {
    // Checked before any slot is touched: an unknown scene leaves the open ones as they are, and
    // onSceneLoaded is not called.
    if (!IsSceneValid(sceneName)) {
        engine::Log::Warning("{} is not a valid scene!", sceneName);
        co_return;
    }
    // A negative index counts as slot 0. With A, B and C open in the slots, loading D into slot 1
    // unloads C, then B, and leaves A, D. An index past the end unloads nothing and the scene is
    // appended, so index 5 with one slot filled lands in slot 1.
    const int slot = std::max(sceneOrderIndex, 0);
    if (slot < static_cast<int>(activeScenes.size()) && IsSceneOpen(activeScenes[static_cast<size_t>(slot)])) {
        for (int i = static_cast<int>(activeScenes.size()) - 1; i >= slot; --i) {
            // Copied because the erase destroys the entry while its name is still needed for the
            // unload. Going from the back keeps the lower indices valid.
            const std::string recorded = activeScenes[static_cast<size_t>(i)];
            activeScenes.erase(activeScenes.begin() + i);
            // A slot whose scene went away by other means only gives up its entry.
            if (!IsSceneOpen(recorded)) continue;
            std::shared_ptr<engine::AsyncOperation> unload = engine::SceneManager::UnloadSceneAsync(recorded);
            if (unload) co_await *unload;
        }
    }
    std::shared_ptr<engine::AsyncOperation> load =
        engine::SceneManager::LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive);
    if (!load) co_return;  // the engine refused it and said why
    // Listed before the wait, so that other loads finishing meanwhile see this one as pending.
    loadingOperations.push_back(load);
    co_await *load;
    std::erase(loadingOperations, load);
    activeScenes.push_back(sceneName);
    if (MAKE_LAST_ADDITIVE_SCENE_ACTIVE) {
        // The caller may have given a path or a name, so the path is tried first and the name
        // second.
        engine::Scene scene = engine::SceneManager::GetSceneByPath(sceneName);
        if (!scene.IsValid()) scene = engine::SceneManager::GetSceneByName(sceneName);
        engine::SceneManager::SetActiveScene(scene);
    }
    // This load has already left the list, so only others can hold it up: if a second load is
    // still running, both callbacks come after that one ends.
    co_await engine::Until{[this] { return AllDone(loadingOperations); }};
    if (onSceneLoaded) onSceneLoaded();
}

engine::Routine SceneSystem::AppearLoadingWindow(LoadingWindow* loadingWindow, LoadingType loadingType) {
    return AppearLoadingWindowRoutine(loadingWindow, loadingType);
}

engine::Routine SceneSystem::DisappearLoadingWindow(LoadingWindow* loadingWindow, LoadingType loadingType) {
    return DisappearLoadingWindowRoutine(loadingWindow, loadingType);
}

}  // namespace orvo
