// The build's scene list (path → builder) and the loaded scenes: synchronous and asynchronous
// loads and unloads, the active scene, load and unload notifications, and the scene that keeps
// objects across scene changes.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routine/AsyncOperation.h"
#include "engine/scene/Scene.h"

namespace engine {

class SceneObject;

// Fills a fresh scene; root objects made while it runs land in that scene.
using SceneBuilder = std::function<void(Scene)>;

enum class LoadSceneMode { Single, Additive };

class SceneManager {
public:
    static void AddToBuild(std::string path, SceneBuilder builder);
    static const std::vector<std::string>& BuildPaths();
    // The build index of a full path or a bare file name ("scenes/Level" or "Level"); -1 if none.
    static int BuildIndexOf(std::string_view pathOrName);

    // Builds the scene now; its components' OnCreate and OnEnable run in execution order before
    // this returns. Single first unloads every loaded scene (not the kept objects' scene).
    static Scene LoadScene(std::string_view pathOrName, LoadSceneMode mode = LoadSceneMode::Single);
    // Completes at the end of the next frame; null when the scene is not in the build.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view pathOrName,
                                                          LoadSceneMode mode = LoadSceneMode::Additive);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene scene);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view pathOrName);
    static void UnloadScene(Scene scene);  // at once
    // A new empty scene, made in code.
    static Scene CreateScene(std::string name);

    static int sceneCount();  // loaded scenes, not counting the kept objects' scene
    static Scene GetSceneAt(int index);
    static Scene GetSceneByPath(std::string_view path);
    static Scene GetSceneByName(std::string_view name);
    static Scene GetActiveScene();
    static bool SetActiveScene(Scene scene);
    // Every loaded scene, the kept objects' scene last when it exists.
    static std::vector<Scene> LoadedScenes();
    static Scene KeptScene();
    // Holds objects that are loaded assets rather than part of the world (an asset catalogue's
    // built templates): never listed, searched, made active or unloaded by scene changes.
    static Scene AssetScene();
    static void MoveObjectToScene(SceneObject* root, Scene scene);

    using Listener = std::function<void(Scene)>;
    static int AddSceneLoaded(Listener listener);
    static int AddSceneUnloaded(Listener listener);
    static void RemoveListener(int id);

    // Runs the asynchronous operations whose frame has come; called at the end of every frame.
    static void ProcessOperations();
    static void Reset();

    // For Scene and SceneObject.
    struct SceneData;
    static SceneData* Data(int handle);
    static Scene BuildTarget();
};

struct SceneManager::SceneData {
    int handle = 0;
    std::string name;
    std::string path;
    int buildIndex = -1;
    bool loaded = false;
    bool kept = false;
    std::vector<std::unique_ptr<SceneObject>> roots;
};

// Moves a root object into the scene that survives scene changes.
void KeepAcrossScenes(SceneObject* object);

}  // namespace engine
