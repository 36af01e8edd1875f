// The catalogue's entries, its cache of loaded assets and the operations over them.
#include "engine/addressables/Addressables.h"

#include <algorithm>
#include <deque>
#include <stdexcept>

#include "engine/addressables/Resources.h"
#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/routine/Task.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// One registration, in one of three shapes. A plain asset has a loader, a template has a loader
// plus templ, and a scene has no loader but isScene and scenePath. AddEntry fills the part they
// share, then RegisterTemplate and RegisterScene add theirs. Cached and references change later,
// as operations load and release.
struct Entry {
    std::string address;
    std::vector<std::string> labels;
    int loadFrames = 1;
    // A type_index has no default constructor, so void stands in until AddEntry sets the class.
    std::type_index type = typeid(void);
    std::string typeName;
    std::function<std::shared_ptr<void>()> loader;  // empty for scenes
    std::optional<Template> templ;                  // for templates: what InstantiateAsync copies
    std::string scenePath;                          // for scenes
    bool isScene = false;
    std::shared_ptr<void> cached;  // the loaded asset, while the catalogue keeps it
    // Counted per address and operation: StartAssetLoad raises it on success and the operation's
    // release action lowers it. Above zero it keeps UnloadUnusedAssets from dropping the asset.
    int references = 0;            // unreleased operations holding it
};

// Links a live copy to the operation that made it. The id can be looked up after the object is
// destroyed, and the weak pointer does not keep the operation alive.
struct InstanceRecord {
    ObjectId object;
    std::weak_ptr<detail::OperationState> operation;
};

struct Catalogue {
    std::deque<Entry> entries;  // a deque: entry addresses stay put while loaders register more
    std::vector<InstanceRecord> instances;
    // Raised by Track for each new operation, lowered by Release when the last reference goes.
    size_t liveOperations = 0;
    // The context's own number: operations and built copies of an earlier context leave this one alone.
    uint32_t generation = Context::Current().serial();
    // Zero until C() has registered the sweep, so that it is registered once per catalogue.
    int releaser = 0;  // the engine's unused-asset unloading sweeps the cache too
};

Catalogue& C() {
    Catalogue& catalogue = ContextState<Catalogue>();
    // The engine's unused-asset unloading sweeps the cache too, from the catalogue's first use.
    if (!catalogue.releaser)
        catalogue.releaser = Resources::AddUnusedReleaser([] { return Addressables::UnloadUnusedAssets(); });
    return catalogue;
}

// Compares addresses only; labels are the business of Matches. The pointer stays valid while
// further entries are appended.
Entry* FindEntry(std::string_view address) {
    for (Entry& entry : C().entries)
        if (entry.address == address) return &entry;
    return nullptr;
}

// A key can be the address of one entry and a label of another, and then matches both.
bool Matches(const Entry& entry, const std::string& key) {
    return entry.address == key || std::find(entry.labels.begin(), entry.labels.end(), key) != entry.labels.end();
}

ResourceLocation LocationOf(const Entry& entry) { return {entry.address, entry.type, entry.typeName}; }

// Builds the template once, inactive, in the asset scene: its hooks never run, no search finds it,
// and no scene change unloads it. The last owner letting go destroys it.
std::shared_ptr<void> BuildAssetCopy(const Template& templ) {
    SceneObject* root;
    {
        World::BuildScope build;  // outermost: the copy's hooks wait for the build to end...
        root = Instantiate(templ);
        root->SetActive(false);  // ...and then for an activation that never comes
        SceneManager::MoveObjectToScene(root, SceneManager::AssetScene());
    }
    // The object can be destroyed before the last owner lets go, so the deleter ignores its raw
    // pointer and asks this reference, which is then null.
    Ref<SceneObject> ref(root);
    const uint32_t generation = C().generation;
    return std::shared_ptr<SceneObject>(root, [ref, generation](SceneObject*) {
        // After a reset the scene manager's own reset takes the object.
        if (C().generation != generation) return;
        if (SceneObject* object = ref.Get()) DestroyImmediate(object);
    });
}

// Asked again after every wait and after loaders have run, because either may have released the
// operation or replaced the context, and the catalogue must then be left alone.
bool Gone(const detail::OperationState& state, uint32_t generation) {
    return state.released || C().generation != generation;
}

// Waits the frames the load takes, then loads every location or fails as a whole.
Task<> RunAssetLoad(std::shared_ptr<detail::OperationState> state, std::vector<ResourceLocation> locations, int frames,
                    std::function<void(std::vector<std::shared_ptr<void>>&, std::string&)> complete) {
    // The parameters are taken by value, so the coroutine owns them across its waits. Its share of
    // the state is what keeps the raw pointer inside complete valid.
    const uint32_t generation = C().generation;
    for (int i = 0; i < frames; ++i) {
        // With 4 frames this reads 0, 0.25, 0.5 and 0.75; Finish sets the closing 1.
        state->progress = static_cast<float>(i) / static_cast<float>(frames);
        co_await NextFrame{};
        if (Gone(*state, generation)) co_return;
    }
    std::vector<std::shared_ptr<void>> objects;
    std::string error;
    for (const ResourceLocation& location : locations) {
        // Looked up only now, after the wait. The caller may have supplied locations the catalogue
        // does not have, and a scene entry has no loader, so all three conditions are checked.
        Entry* entry = FindEntry(location.primaryKey);
        if (!entry || entry->type != location.resourceType || !entry->loader) {
            error =
                "No asset of type " + location.resourceTypeName + " is registered at '" + location.primaryKey + "'.";
            // Assets loaded before the failing one stay cached, but no reference is counted for
            // them, so the next sweep may drop them.
            break;
        }
        // Two operations may both have started before the asset was cached. The first to get here
        // runs the loader and the second shares its result.
        if (!entry->cached) {
            // An exception from a loader becomes the operation's error, so the handle completes as
            // failed instead of the exception leaving the coroutine.
            try {
                entry->cached = entry->loader();
            } catch (const std::exception& e) {
                error = "Loading '" + entry->address + "' failed: " + e.what();
                break;
            } catch (...) {
                error = "Loading '" + entry->address + "' failed.";
                break;
            }
            // An empty cached pointer means "not loaded", so a null result cannot be stored as an
            // asset and counts as a failure.
            if (!entry->cached) {
                error = "The loader of '" + entry->address + "' gave nothing.";
                break;
            }
        }
        // This extra owner also protects the asset if a later loader in the list triggers a sweep,
        // which skips anything with a use count above 1.
        objects.push_back(entry->cached);
    }
    if (Gone(*state, generation)) co_return;  // a loader released the operation
    // When error is set, objects may hold only the assets before the failure, so complete must
    // look at error first.
    complete(objects, error);
}

// Runs work on the next frame unless the operation was released meanwhile.
Task<> RunNextFrame(std::shared_ptr<detail::OperationState> state, std::function<void()> work) {
    const uint32_t generation = C().generation;
    co_await NextFrame{};
    if (Gone(*state, generation)) co_return;
    work();
}

// The newest loaded scene of a build path: the one a load of that path has just made.
Scene NewestLoaded(const std::string& path) {
    // A path can be loaded more than once side by side, so the search starts at the highest index.
    for (int i = SceneManager::sceneCount() - 1; i >= 0; --i) {
        Scene scene = SceneManager::GetSceneAt(i);
        if (scene.path() == path) return scene;
    }
    return {};
}

}  // namespace

// ---- entries ----

void Addressables::RefuseEntry(const std::string& address, const char* reason) {
    throw std::invalid_argument("The addressable entry '" + address + "' " + reason + ".");
}

void Addressables::AddEntry(std::string address, std::type_index type, std::string typeName,
                            std::function<std::shared_ptr<void>()> loader, AssetEntrySettings settings) {
    if (address.empty()) RefuseEntry(address, "has no address");
    if (FindEntry(address)) RefuseEntry(address, "is registered already");
    if (settings.loadFrames < 1) RefuseEntry(address, "must take at least one frame to load");
    Entry entry;
    entry.address = std::move(address);
    entry.labels = std::move(settings.labels);
    entry.loadFrames = settings.loadFrames;
    entry.type = type;
    entry.typeName = std::move(typeName);
    entry.loader = std::move(loader);
    // The new entry goes last, and only after every check. RegisterTemplate and RegisterScene rely
    // on that when they complete it through entries.back().
    C().entries.push_back(std::move(entry));
}

void Addressables::RegisterTemplate(std::string address, Template templ, AssetEntrySettings settings) {
    if (!templ.IsValid()) RefuseEntry(address, "has an empty template");
    // The loader keeps its own copy of the template, which leaves templ free to be moved into the
    // entry below. The loader builds the shared inactive asset, while the entry's copy is the
    // source of live instances.
    auto loader = [templ]() { return BuildAssetCopy(templ); };
    AddEntry(std::move(address), typeid(SceneObject), TypeName<SceneObject>(), std::move(loader), std::move(settings));
    C().entries.back().templ = std::move(templ);
}

void Addressables::RegisterScene(std::string address, std::string scenePath, AssetEntrySettings settings) {
    if (scenePath.empty()) RefuseEntry(address, "names no scene");
    // The empty loader makes RunAssetLoad refuse a scene. Whether the path is in the build is
    // first checked by LoadSceneAsync, which does not use loadFrames.
    AddEntry(std::move(address), typeid(SceneInstance), TypeName<SceneInstance>(), {}, std::move(settings));
    Entry& entry = C().entries.back();
    entry.isScene = true;
    entry.scenePath = std::move(scenePath);
}

bool Addressables::IsRegistered(std::string_view address) { return FindEntry(address) != nullptr; }

std::optional<std::type_index> Addressables::TypeOf(std::string_view address) {
    const Entry* entry = FindEntry(address);
    if (!entry) return std::nullopt;
    return entry->type;
}

// Results follow registration order within a key. Take A with labels x and y, B with x, and C with
// y, registered in that order. For the keys x, y, UseFirst gives A and B, Union gives A, B and C,
// and Intersection gives A.
std::vector<ResourceLocation> Addressables::Locate(const std::vector<std::string>& keys, MergeMode mode,
                                                   std::optional<std::type_index> type, bool assetsOnly) {
    // Type and scene filters apply here, before keys are combined. With UseFirst, a key that
    // matches only entries of another class therefore counts as no match and the next key is
    // tried.
    auto matching = [&](const std::string& key) {
        std::vector<const Entry*> found;
        for (const Entry& entry : C().entries)
            if (Matches(entry, key) && (!type || entry.type == *type) && (!assetsOnly || !entry.isScene))
                found.push_back(&entry);
        return found;
    };
    std::vector<const Entry*> chosen;
    switch (mode) {
        case MergeMode::None:
        case MergeMode::UseFirst:
            for (const std::string& key : keys) {
                chosen = matching(key);
                if (!chosen.empty()) break;
            }
            break;
        case MergeMode::Union:
            // An entry reached through several keys is listed once, at its first place.
            for (const std::string& key : keys)
                for (const Entry* entry : matching(key))
                    if (std::find(chosen.begin(), chosen.end(), entry) == chosen.end()) chosen.push_back(entry);
            break;
        case MergeMode::Intersection:
            // Without keys there is no first key to start from, and the result is empty.
            if (keys.empty()) break;
            chosen = matching(keys.front());
            for (size_t i = 1; i < keys.size(); ++i) {
                auto next = matching(keys[i]);
                std::erase_if(chosen,
                              [&](const Entry* e) { return std::find(next.begin(), next.end(), e) == next.end(); });
            }
            break;
    }
    std::vector<ResourceLocation> locations;
    locations.reserve(chosen.size());
    for (const Entry* entry : chosen) locations.push_back(LocationOf(*entry));
    return locations;
}

// For the keys a and b the text is "[a, b]"; for none it is "[]".
std::string Addressables::Describe(const std::vector<std::string>& keys) {
    std::string text = "[";
    for (size_t i = 0; i < keys.size(); ++i) text += (i ? ", " : "") + keys[i];
    return text + "]";
}

// ---- operations ----

void Addressables::Track(detail::OperationState& state) {
    state.catalogueGeneration = C().generation;
    ++C().liveOperations;
}

// The first completion wins: a second call, or one after the release, changes nothing. A result
// must be stored before this call, because the callbacks run inside it. Progress becomes 1 on
// failure too.
void Addressables::Finish(detail::OperationState& state, AsyncOperationStatus status, std::string error) {
    if (state.done || state.released) return;
    state.done = true;
    state.status = status;
    state.error = std::move(error);
    state.progress = 1;
    // The callbacks run from a local list, because one of them may release the operation, and
    // Release clears state.completed.
    auto callbacks = std::move(state.completed);
    state.completed.clear();
    for (auto& callback : callbacks) {
        if (state.released) break;  // a callback released the operation
        callback();
    }
}

// Waiting a frame lets the caller receive the handle and attach callbacks before the failure
// arrives. If the operation is released first, nothing is logged.
void Addressables::FailLater(std::shared_ptr<detail::OperationState> state, std::string error) {
    // Taken before the state is moved into the coroutine, which then keeps it alive for the
    // lambda.
    detail::OperationState* raw = state.get();
    RunNextFrame(std::move(state), [raw, error = std::move(error)] {
        Log::Error("{}", error);
        Finish(*raw, AsyncOperationStatus::Failed, error);
    });
}

void Addressables::StartAssetLoad(std::shared_ptr<detail::OperationState> state,
                                  std::vector<ResourceLocation> locations, std::string errorWhenNone,
                                  ResultSetter setResult) {
    if (locations.empty()) {
        FailLater(std::move(state), std::move(errorWhenNone));
        return;
    }
    // The load waits for its slowest uncached entry and not for the sum. With an uncached entry of
    // 3 frames and a cached one of 5 it takes 3, and with everything cached it takes 1. An unknown
    // address is passed over here and reported by RunAssetLoad.
    int frames = 1;
    for (const ResourceLocation& location : locations)
        if (const Entry* entry = FindEntry(location.primaryKey); entry && !entry->cached)
            frames = std::max(frames, entry->loadFrames);
    detail::OperationState* raw = state.get();
    // The completion needs the addresses after the locations have been moved into the coroutine.
    std::vector<std::string> addresses;
    addresses.reserve(locations.size());
    for (const ResourceLocation& location : locations) addresses.push_back(location.primaryKey);
    RunAssetLoad(std::move(state), std::move(locations), frames,
                 [raw, addresses = std::move(addresses), setResult = std::move(setResult)](
                     std::vector<std::shared_ptr<void>>& objects, std::string& error) {
                     // A failed load returns before any reference is counted, so it has nothing to
                     // give back on release.
                     if (!error.empty()) {
                         Log::Error("{}", error);
                         Finish(*raw, AsyncOperationStatus::Failed, error);
                         return;
                     }
                     // FindEntry cannot give null here: without an error, RunAssetLoad has just
                     // found every address. An address listed twice is counted twice, and the
                     // release action lowers it twice.
                     for (const std::string& address : addresses) ++FindEntry(address)->references;
                     const uint32_t generation = C().generation;
                     raw->onRelease.push_back([addresses, generation] {
                         // After a reset the same address could name an entry of a new catalogue,
                         // whose count this operation never raised.
                         if (C().generation != generation) return;
                         for (const std::string& address : addresses)
                             if (Entry* entry = FindEntry(address)) --entry->references;
                     });
                     // Stored before Finish, whose callbacks read it.
                     setResult(*raw, objects);
                     Finish(*raw, AsyncOperationStatus::Succeeded, {});
                 });
}

// Adds a holder to an operation, to be matched by one Release. A chained operation holds its
// dependency this way.
void Addressables::Acquire(const AsyncOperationHandle<>& handle) {
    if (handle.IsValid()) ++handle._state->refCount;
}

void Addressables::Release(const AsyncOperationHandle<>& handle) {
    if (!handle.IsValid()) {
        Log::Warning("Releasing an operation handle that is not valid: it was never started or is released already.");
        return;
    }
    detail::OperationState& state = *handle._state;
    // Other holders remain, so the operation goes on unchanged.
    if (--state.refCount > 0) return;
    // Set before the rest, so that waiting coroutines and code called from the release actions
    // already see the operation as released.
    state.released = true;
    if (state.catalogueGeneration == C().generation) --C().liveOperations;
    state.completed.clear();
    // Moved to a local list, since the actions may release further operations, and the handles
    // they captured must live until the loop ends.
    auto actions = std::move(state.onRelease);
    state.onRelease.clear();
    state.progressSource = nullptr;
    // The operation lets go of its result before the actions lower the reference counts. The asset
    // itself stays cached until a sweep.
    state.ClearResult();
    for (auto& action : actions) action();
}

AsyncOperationHandle<std::vector<ResourceLocation>> Addressables::LoadResourceLocationsAsync(
    const std::vector<std::string>& keys, MergeMode mode, std::optional<std::type_index> type) {
    auto state = NewState<std::vector<ResourceLocation>>();
    auto* raw = state.get();
    // The search runs on the next frame, so it also sees entries registered in between. Scenes are
    // included, and finding nothing is still a success with an empty list.
    RunNextFrame(state, [raw, keys, mode, type] {
        raw->result = Locate(keys, mode, type, false);
        Finish(*raw, AsyncOperationStatus::Succeeded, {});
    });
    return AsyncOperationHandle<std::vector<ResourceLocation>>(std::move(state));
}

AsyncOperationHandle<std::vector<ResourceLocation>> Addressables::LoadResourceLocationsAsync(
    const std::string& key, std::optional<std::type_index> type) {
    // UseFirst with one key gives every entry that key matches, not just one.
    return LoadResourceLocationsAsync(std::vector<std::string>{key}, MergeMode::UseFirst, type);
}

// ---- scenes ----

AsyncOperationHandle<SceneInstance> Addressables::LoadSceneAsync(const std::string& key, LoadSceneMode mode) {
    auto state = NewState<SceneInstance>();
    AsyncOperationHandle<SceneInstance> handle(state);
    // The last argument must be false, because asking for assets only would filter out every
    // scene. If a label matches several scenes, the first registered is loaded.
    auto locations = Locate({key}, MergeMode::UseFirst, std::type_index(typeid(SceneInstance)), false);
    if (locations.empty()) {
        FailLater(state, "No scene is registered under the key '" + key + "'.");
        return handle;
    }
    const Entry& entry = *FindEntry(locations.front().primaryKey);
    const int index = SceneManager::BuildIndexOf(entry.scenePath);
    if (index < 0) {
        FailLater(state, "The scene '" + entry.scenePath + "' of the key '" + key + "' is not in the build.");
        return handle;
    }
    // This one string serves both the load and the exact comparison in NewestLoaded.
    std::string path = SceneManager::BuildPaths()[static_cast<size_t>(index)];
    std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync(path, mode);
    // A weak pointer, so that reporting progress does not keep the scene manager's operation
    // alive.
    state->progressSource = [weak = std::weak_ptr(load)] {
        auto op = weak.lock();
        return op ? op->progress() : 0.0f;
    };
    std::weak_ptr<detail::TypedOperationState<SceneInstance>> weak = state;
    load->OnCompleted([weak, path](AsyncOperation&) {
        auto loaded = weak.lock();
        // Releasing the handle during the load does not stop it; only the result is no longer
        // delivered.
        if (!loaded || loaded->released) return;
        Scene scene = NewestLoaded(path);
        if (!scene.isLoaded()) {
            Log::Error("The scene '{}' did not load.", path);
            Finish(*loaded, AsyncOperationStatus::Failed, "The scene '" + path + "' did not load.");
            return;
        }
        loaded->result = SceneInstance{scene};
        Finish(*loaded, AsyncOperationStatus::Succeeded, {});
    });
    return handle;
}

AsyncOperationHandle<SceneInstance> Addressables::UnloadSceneAsync(SceneInstance instance, bool autoReleaseHandle) {
    auto state = NewState<SceneInstance>();
    AsyncOperationHandle<SceneInstance> handle(state);
    std::weak_ptr<detail::TypedOperationState<SceneInstance>> weak = state;
    // Shared by the immediate failure and the real unload, so both log, complete and release in
    // the same order.
    auto finish = [weak, instance, autoReleaseHandle](AsyncOperationStatus status, std::string error) {
        auto unloaded = weak.lock();
        if (!unloaded || unloaded->released) return;
        if (status == AsyncOperationStatus::Succeeded) unloaded->result = instance;
        if (!error.empty()) Log::Error("{}", error);
        Finish(*unloaded, status, std::move(error));
        // Comes after Finish so that callbacks can still read the handle. The check avoids a
        // second release when a callback has already done it.
        if (autoReleaseHandle && !unloaded->released) Release(AsyncOperationHandle<>(unloaded));
    };
    if (!instance.scene.isLoaded()) {
        // Deferred like other failures, so the caller can attach callbacks first.
        RunNextFrame(state, [finish] { finish(AsyncOperationStatus::Failed, "The scene to unload is not loaded."); });
        return handle;
    }
    std::shared_ptr<AsyncOperation> unload = SceneManager::UnloadSceneAsync(instance.scene);
    state->progressSource = [weakOp = std::weak_ptr(unload)] {
        auto op = weakOp.lock();
        return op ? op->progress() : 0.0f;
    };
    unload->OnCompleted([finish](AsyncOperation&) { finish(AsyncOperationStatus::Succeeded, {}); });
    return handle;
}

// ---- instances ----

AsyncOperationHandle<Ref<SceneObject>> Addressables::InstantiateAsync(const std::string& key, Transform* parent) {
    auto state = NewState<Ref<SceneObject>>();
    AsyncOperationHandle<Ref<SceneObject>> handle(state);
    auto locations = Locate({key}, MergeMode::UseFirst, std::type_index(typeid(SceneObject)), true);
    // An entry registered as a plain asset of class SceneObject has a loader but no template to
    // copy, so it is removed from the choice.
    std::erase_if(locations, [](const ResourceLocation& l) { return !FindEntry(l.primaryKey)->templ; });
    if (locations.empty()) {
        FailLater(state, "No template is registered under the key '" + key + "'.");
        return handle;
    }
    // The load goes by address and not by key, since a label's first match could be an entry the
    // filter above removed.
    const std::string address = locations.front().primaryKey;
    // The instance holds its template's asset until it is released.
    auto asset = LoadAssetAsync<SceneObject>(address);
    state->onRelease.push_back([asset] { Release(asset); });
    state->progressSource = [asset] { return asset.PercentComplete(); };
    // Kept apart from the reference, which is null both when no parent was given and when the
    // parent was destroyed during the load. Only the second is an error.
    const bool hasParent = parent != nullptr;
    Ref<SceneObject> parentObject = parent ? &parent->sceneObject() : nullptr;
    // The operation holds the asset's handle, and the asset's callback refers back to the
    // operation. A strong pointer here would close that ring.
    std::weak_ptr<detail::TypedOperationState<Ref<SceneObject>>> weak = state;
    asset.Completed([weak, address, hasParent,
                     parentObject](const AsyncOperationHandle<std::shared_ptr<SceneObject>>& done) {
        auto made = weak.lock();
        if (!made || made->released) return;
        if (!done.Succeeded()) {
            // Not logged here, because StartAssetLoad logged the error already.
            Finish(*made, AsyncOperationStatus::Failed, done.OperationException());
            return;
        }
        if (hasParent && !parentObject) {
            std::string error = "The parent of the instance of '" + address + "' was destroyed before it was made.";
            Log::Error("{}", error);
            Finish(*made, AsyncOperationStatus::Failed, std::move(error));
            return;
        }
        // The copy is made from the template and not from the cached asset, which is inactive.
        SceneObject* copy = Instantiate(*FindEntry(address)->templ, hasParent ? &parentObject->transform() : nullptr);
        made->result = Ref<SceneObject>(copy);
        // Recorded before Finish, so that a completion callback can already call ReleaseInstance
        // on the copy.
        C().instances.push_back({copy->objectId(), made});
        Finish(*made, AsyncOperationStatus::Succeeded, {});
    });
    return handle;
}

// Works even if the operation's handle was released directly: that leaves the copy and its record
// in place, so the copy is still destroyed here and the operation is not released twice.
bool Addressables::ReleaseInstance(SceneObject* instance) {
    if (!instance) return false;
    auto& instances = C().instances;
    auto it = std::find_if(instances.begin(), instances.end(),
                           [id = instance->objectId()](const InstanceRecord& r) { return r.object == id; });
    if (it == instances.end()) return false;
    auto state = it->operation.lock();
    // Erased before the object is destroyed, so a second call for the same object finds no record
    // and returns false.
    instances.erase(it);
    Destroy(instance);
    if (state && !state->released) Release(AsyncOperationHandle<>(std::move(state)));
    return true;
}

// ---- the cache ----

size_t Addressables::OperationCount() { return C().liveOperations; }

// True for as long as the asset is cached, even when no operation refers to it. Scenes are never
// cached here.
bool Addressables::IsLoaded(std::string_view address) {
    const Entry* entry = FindEntry(address);
    return entry && entry->cached;
}

// Zero for an unknown address as well as for an asset without references.
int Addressables::ReferenceCount(std::string_view address) {
    const Entry* entry = FindEntry(address);
    return entry ? entry->references : 0;
}

size_t Addressables::UnloadUnusedAssets() {
    // Instances destroyed with their scene, or by hand, still hold their template's asset.
    auto instances = C().instances;
    // Walks a copy, because the body erases from the real list and Release runs further actions.
    for (const InstanceRecord& record : instances) {
        if (Object::Find(record.object)) continue;
        std::erase_if(C().instances, [&](const InstanceRecord& r) { return r.object == record.object; });
        if (auto state = record.operation.lock(); state && !state->released)
            Release(AsyncOperationHandle<>(std::move(state)));
    }
    // Comes second, so that references given up by the lost instances above already count.
    size_t dropped = 0;
    // One pass in registration order. If a cached asset shares one registered earlier, the earlier
    // one is still in use when reached and goes only on the next sweep; one registered later can
    // go in the same pass.
    for (Entry& entry : C().entries) {
        // use_count 1: the cache is the only owner left, also of the components of a built copy.
        if (!entry.cached || entry.references > 0 || entry.cached.use_count() > 1) continue;
        // The entry is emptied before the asset is destroyed, so code run by the destruction sees
        // it as not loaded. For a built copy, last.reset() runs the deleter from BuildAssetCopy.
        std::shared_ptr<void> last = std::move(entry.cached);
        entry.cached.reset();
        last.reset();
        ++dropped;
    }
    return dropped;
}

}  // namespace engine
