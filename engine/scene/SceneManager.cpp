// Loaded scenes, the build list and scene operations.
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <map>

#include "engine/core/Assert.h"
#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// Keeps a record per scene under an integer handle; Scene values look that record up again through
// Data on each query. A load makes the record, runs the builder while buildTargets steers new
// roots into it, ends the build and then tells the listeners. An unload destroys the roots, tells
// the listeners and erases the record. The asynchronous calls queue requests that
// ProcessOperations later runs through the same synchronous methods. The shared state sits in one
// Manager, reached through M().
struct PendingOperation {
    bool load;
    std::string path;
    LoadSceneMode mode;
    // Read for unloads; path and mode are read for loads.
    int unloadHandle;
    int64_t requestedFrame;
    std::shared_ptr<AsyncOperation> operation;
};

struct Manager {
    std::vector<std::pair<std::string, SceneBuilder>> build;
    // Runs parallel to build: the same index names the same scene in both, and that index is the
    // scene's build index.
    std::vector<std::string> buildPaths;
    std::map<int, std::unique_ptr<SceneManager::SceneData>> scenes;  // by handle
    std::vector<int> loadOrder;  // loaded scenes in load order, the kept scene excluded
    int keptHandle = 0;
    // Like keptHandle, 0 until the scene is first asked for.
    int assetHandle = 0;
    int activeHandle = 0;
    // Starts at 1 because 0 means "no scene".
    int nextHandle = 1;
    // A stack, since a builder or hook may load another scene. A 0 on top sends new roots to the
    // active scene.
    std::vector<int> buildTargets;
    std::vector<PendingOperation> pending;
    std::vector<std::pair<int, SceneManager::Listener>> loadedListeners, unloadedListeners;
    // One counter serves both listener lists, so an id is enough for RemoveListener to find its
    // entry.
    int nextListener = 1;
};

Manager& M();

int NewScene(std::string name, std::string path, int buildIndex, bool kept) {
    auto& m = M();
    auto data = std::make_unique<SceneManager::SceneData>();
    data->handle = m.nextHandle++;
    data->name = std::move(name);
    data->path = std::move(path);
    data->buildIndex = buildIndex;
    data->loaded = true;
    data->kept = kept;
    // Read before the record is moved into the map, which leaves data null.
    int handle = data->handle;
    m.scenes[handle] = std::move(data);
    // Kept scenes stay out of loadOrder, so they are not counted, found by name or path, or picked
    // as a fallback active scene.
    if (!kept) m.loadOrder.push_back(handle);
    return handle;
}

// Makes sure there is an active scene: a missing one is replaced by the scene loaded longest ago,
// and with none loaded an empty "Untitled" scene is made. Even a plain query such as
// GetActiveScene can therefore create a scene.
void EnsureActive() {
    auto& m = M();
    if (m.activeHandle && m.scenes.count(m.activeHandle)) return;
    if (m.loadOrder.empty()) NewScene("Untitled", "", -1, false);
    m.activeHandle = m.loadOrder.front();
}

Manager& M() { return ContextState<Manager>(); }

// Cuts the folders first, then the last extension, so a dot in a folder name does no harm:
// "v1.2/Level.scene" gives "Level".
std::string FileName(std::string_view path) {
    auto slash = path.rfind('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    auto dot = name.rfind('.');
    return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

// Because of the copy, a listener removed during the round is still called in it, and one added
// waits for the next event.
void Notify(const std::vector<std::pair<int, SceneManager::Listener>>& listeners, Scene scene) {
    // A listener may remove itself or add others; call a copy.
    auto copy = listeners;
    for (auto& [id, listener] : copy) listener(scene);
}

}  // namespace

// Adding a path again swaps its builder and keeps its place, so build indices already handed out
// stay right.
void SceneManager::AddToBuild(std::string path, SceneBuilder builder) {
    auto& m = M();
    for (auto& entry : m.build)
        if (entry.first == path) {
            entry.second = std::move(builder);
            return;
        }
    // The path is copied here before the next line moves it away.
    m.buildPaths.push_back(path);
    m.build.emplace_back(std::move(path), std::move(builder));
}

const std::vector<std::string>& SceneManager::BuildPaths() { return M().buildPaths; }

// Full paths are tried over the whole list before bare names. With "a/Level" at 0 and "Level" at
// 1, "Level" gives 1; among equal file names the earliest wins.
int SceneManager::BuildIndexOf(std::string_view pathOrName) {
    const auto& paths = M().buildPaths;
    for (size_t i = 0; i < paths.size(); ++i)
        if (paths[i] == pathOrName) return static_cast<int>(i);
    for (size_t i = 0; i < paths.size(); ++i)
        if (FileName(paths[i]) == pathOrName) return static_cast<int>(i);
    return -1;
}

// Handle 0 yields the active scene, made if need be, so a caller that takes 0 as "no scene" must
// test for it first. An unknown or already erased handle gives null.
SceneManager::SceneData* SceneManager::Data(int handle) {
    auto& m = M();
    if (handle == 0) {
        EnsureActive();
        handle = m.activeHandle;
    }
    auto it = m.scenes.find(handle);
    return it == m.scenes.end() ? nullptr : it->second.get();
}

// Tells where a new root goes: the innermost scene whose builder is running, otherwise the active
// scene.
Scene SceneManager::BuildTarget() {
    auto& m = M();
    if (!m.buildTargets.empty() && m.buildTargets.back() != 0) return Scene(m.buildTargets.back());
    EnsureActive();
    return Scene(m.activeHandle);
}

Scene SceneManager::LoadScene(std::string_view pathOrName, LoadSceneMode mode) {
    auto& m = M();
    int index = BuildIndexOf(pathOrName);
    if (index < 0) {
        Log::Error("Scene '{}' couldn't be loaded because it is not in the build.", pathOrName);
        return {};
    }
    if (mode == LoadSceneMode::Single) {
        // UnloadScene erases from loadOrder, so the loop walks a copy. A scene that a hook has
        // already unloaded is skipped by UnloadScene.
        auto order = m.loadOrder;
        for (int handle : order) UnloadScene(Scene(handle));
    }
    const std::string& path = m.build[static_cast<size_t>(index)].first;
    int handle = NewScene(FileName(path), path, index, false);
    // An additive load leaves the active scene alone unless there is none.
    if (mode == LoadSceneMode::Single || !m.activeHandle || !m.scenes.count(m.activeHandle)) m.activeHandle = handle;
    Scene scene(handle);
    {
        m.buildTargets.push_back(handle);
        // Pops the target even when the builder throws. Being declared before build, it is
        // destroyed after it, so the stack entry is still there while the build ends.
        struct PopTarget {
            ~PopTarget() { M().buildTargets.pop_back(); }
        } pop;
        World::BuildScope build;
        // Copy: a builder may add scenes to the build list.
        SceneBuilder builder = m.build[static_cast<size_t>(index)].second;
        builder(scene);
        // Objects made by hooks when the build ends land in the active scene, as at run time.
        m.buildTargets.pop_back();
        // The 0 also hides an outer scene still under build, and leaves one entry for PopTarget to
        // remove.
        m.buildTargets.push_back(0);
    }
    // Runs after the block, when the build has ended and the target is popped.
    Notify(m.loadedListeners, scene);
    return scene;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view pathOrName, LoadSceneMode mode) {
    if (BuildIndexOf(pathOrName) < 0) {
        Log::Error("Scene '{}' couldn't be loaded because it is not in the build.", pathOrName);
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    // The text is copied because the caller's view may be gone by the time the request runs;
    // LoadScene looks it up again then.
    M().pending.push_back({true, std::string(pathOrName), mode, 0, Time::frameCount(), op});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene scene) {
    if (!scene.isLoaded()) {
        Log::Error("Unloading a scene that is not loaded.");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    M().pending.push_back({false, {}, LoadSceneMode::Additive, scene.handle(), Time::frameCount(), op});
    return op;
}

// A path match wins over a name match.
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view pathOrName) {
    Scene scene = GetSceneByPath(pathOrName);
    if (!scene.IsValid()) scene = GetSceneByName(pathOrName);
    return UnloadSceneAsync(scene);
}

void SceneManager::UnloadScene(Scene scene) {
    auto& m = M();
    auto it = m.scenes.find(scene.handle());
    // Unknown, kept and already unloading scenes are left alone.
    if (it == m.scenes.end() || it->second->kept || !it->second->loaded) return;
    SceneData& data = *it->second;
    // Destroy each root with its hooks; a hook may add or remove roots.
    while (!data.roots.empty()) World::Get().DestroyImmediate(data.roots.back().get());
    // Cleared before the listeners run, so they see isLoaded() as false and a repeated unload from
    // one of them returns early.
    data.loaded = false;
    std::erase(m.loadOrder, scene.handle());
    if (m.activeHandle == scene.handle()) {
        // With no other scene loaded this stays 0, and EnsureActive makes a new scene when one is
        // next needed.
        m.activeHandle = 0;
        if (!m.loadOrder.empty()) m.activeHandle = m.loadOrder.front();
    }
    // The listeners still read the scene's name and path; after them the record goes, or every
    // level played would leave one behind. A handle kept past this reads as no scene.
    Notify(m.unloadedListeners, scene);
    m.scenes.erase(scene.handle());
}

// The scene joins the load order at once, but it does not become active here and no loaded
// listener is called.
Scene SceneManager::CreateScene(std::string name) { return Scene(NewScene(std::move(name), "", -1, false)); }

void SceneManager::ProcessOperations() {
    auto& m = M();
    // Operations asked for during this frame wait for the next one; those they start wait too.
    std::vector<PendingOperation> due;
    for (auto it = m.pending.begin(); it != m.pending.end();) {
        // A request made in frame 10 fails this test at the end of frame 10 and passes it in frame
        // 11.
        if (it->requestedFrame < Time::frameCount()) {
            // Due requests move to their own list first, because hooks and listeners run below may
            // push onto pending and invalidate its iterators.
            due.push_back(std::move(*it));
            it = m.pending.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& op : due) {
        if (op.load)
            LoadScene(op.path, op.mode);
        else
            UnloadScene(Scene(op.unloadHandle));
        // Reached even if the scene was gone by now, so code waiting on the operation goes on.
        op.operation->Complete();
    }
}

int SceneManager::sceneCount() { return static_cast<int>(M().loadOrder.size()); }

// Indices follow load order and shift down when an earlier scene unloads.
Scene SceneManager::GetSceneAt(int index) {
    auto& order = M().loadOrder;
    if (index < 0 || index >= static_cast<int>(order.size())) return {};
    return Scene(order[static_cast<size_t>(index)]);
}

Scene SceneManager::GetSceneByPath(std::string_view path) {
    for (int handle : M().loadOrder)
        if (M().scenes[handle]->path == path) return Scene(handle);
    return {};
}

Scene SceneManager::GetSceneByName(std::string_view name) {
    for (int handle : M().loadOrder)
        if (M().scenes[handle]->name == name) return Scene(handle);
    return {};
}

Scene SceneManager::GetActiveScene() {
    EnsureActive();
    return Scene(M().activeHandle);
}

bool SceneManager::SetActiveScene(Scene scene) {
    // Handle 0 is ruled out first, since Data would answer it with the active scene.
    auto* data = scene.handle() ? Data(scene.handle()) : nullptr;
    if (!data || data->kept) return false;
    M().activeHandle = scene.handle();
    return true;
}

// Returns a copy, so the caller may load or unload while walking it.
std::vector<Scene> SceneManager::LoadedScenes() {
    auto& m = M();
    std::vector<Scene> out;
    for (int handle : m.loadOrder) out.emplace_back(handle);
    if (m.keptHandle) out.emplace_back(m.keptHandle);
    return out;
}

Scene SceneManager::KeptScene() {
    auto& m = M();
    if (!m.keptHandle) m.keptHandle = NewScene("KeptAcrossScenes", "", -1, true);
    return Scene(m.keptHandle);
}

Scene SceneManager::AssetScene() {
    auto& m = M();
    // Marked kept so that unloads and SetActiveScene refuse it; unlike the kept scene it is not listed.
    if (!m.assetHandle) m.assetHandle = NewScene("Assets", "", -1, true);
    return Scene(m.assetHandle);
}

void SceneManager::MoveObjectToScene(SceneObject* root, Scene scene) {
    const bool isRoot = root && !root->transform().parent();
    HOUSE_ASSERT(isRoot, "only root objects move between scenes");
    if (!isRoot) return;
    SceneData* to = Data(scene.handle());
    SceneData* from = Data(root->_sceneHandle);
    // Past this line the two root lists differ, so the push_back below cannot invalidate the
    // iterator into from->roots.
    if (!to || to == from) return;
    auto it = std::find_if(from->roots.begin(), from->roots.end(), [root](auto& p) { return p.get() == root; });
    HOUSE_ASSERT(it != from->roots.end(), "a root object is among its scene's roots");
    if (it == from->roots.end()) return;
    // Ownership moves but the object's address does not; the erase then removes the emptied slot.
    to->roots.push_back(std::move(*it));
    from->roots.erase(it);
    // Children need no change, as SceneObject::scene() climbs to the root and reads the handle
    // there.
    root->_sceneHandle = scene.handle();
}

void KeepAcrossScenes(SceneObject* object) {
    if (!object) return;
    if (object->transform().parent()) {
        Log::Warning("KeepAcrossScenes only works for root objects; '{}' has a parent.", object->name());
        return;
    }
    SceneManager::MoveObjectToScene(object, SceneManager::KeptScene());
}

int SceneManager::AddSceneLoaded(Listener listener) {
    auto& m = M();
    m.loadedListeners.emplace_back(m.nextListener, std::move(listener));
    return m.nextListener++;
}

int SceneManager::AddSceneUnloaded(Listener listener) {
    auto& m = M();
    m.unloadedListeners.emplace_back(m.nextListener, std::move(listener));
    return m.nextListener++;
}

void SceneManager::RemoveListener(int id) {
    auto& m = M();
    std::erase_if(m.loadedListeners, [id](auto& l) { return l.first == id; });
    std::erase_if(m.unloadedListeners, [id](auto& l) { return l.first == id; });
}

// nextListener runs on, so an id from before the reset matches no later listener.
void SceneManager::Reset() {
    auto& m = M();
    // Objects go without hooks: this is the end of a world, not a scene change.
    m.scenes.clear();
    m.loadOrder.clear();
    m.keptHandle = m.activeHandle = m.assetHandle = 0;
    m.nextHandle = 1;
    m.buildTargets.clear();
    m.pending.clear();
    m.loadedListeners.clear();
    m.unloadedListeners.clear();
    m.build.clear();
    m.buildPaths.clear();
}

// ---- Scene ----

bool Scene::IsValid() const { return _handle != 0 && SceneManager::Data(_handle) != nullptr; }
bool Scene::isLoaded() const { return IsValid() && SceneManager::Data(_handle)->loaded; }

const std::string& Scene::name() const {
    // Gives the reference something lasting to point at when there is no scene. Otherwise it
    // points into the record and ends with it.
    static const std::string none;
    return IsValid() ? SceneManager::Data(_handle)->name : none;
}

const std::string& Scene::path() const {
    static const std::string none;
    return IsValid() ? SceneManager::Data(_handle)->path : none;
}

int Scene::buildIndex() const { return IsValid() ? SceneManager::Data(_handle)->buildIndex : -1; }

int Scene::rootCount() const { return IsValid() ? static_cast<int>(SceneManager::Data(_handle)->roots.size()) : 0; }

// Leaves out roots that are no longer alive but still listed, so the result can be shorter than
// rootCount().
std::vector<SceneObject*> Scene::GetRootObjects() const {
    std::vector<SceneObject*> out;
    if (!IsValid()) return out;
    for (auto& root : SceneManager::Data(_handle)->roots)
        if (root->IsAlive()) out.push_back(root.get());
    return out;
}

}  // namespace engine
