// The scene side of the addressables front end: a book of the scenes loaded by key, which refuses
// a second load of a key and never unloads the last scene it records, and the scene operations in
// flight, at most one per key. Operations are tasks resumed on the update step. Process-wide; the
// AddressablesSystem component only forwards to it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/addressables/Addressables.h"
#include "engine/routine/Task.h"

namespace orvo {

class AddressablesSceneManager {
public:
    using Progress = std::function<void(float)>;
    using SceneBook = std::vector<std::pair<std::string, engine::SceneInstance>>;
    using OperationBook = std::vector<std::pair<std::string, engine::AsyncOperationHandle<engine::SceneInstance>>>;

    // Loads the scene of key and records it (a single-mode load first forgets every recorded
    // scene: the engine replaced them all). A key recorded or in flight already is refused with a
    // warning and an empty instance at once; a failed load logs an error and records nothing.
    // Progress (0 to 1) goes to percentageAction once per frame while the load runs.
    static engine::Task<engine::SceneInstance> TryLoadSceneAsync(std::string key, engine::LoadSceneMode sceneMode,
                                                                 Progress percentageAction = {});
    // Unloads a recorded scene and forgets it. Returns at once when the key is not recorded, when
    // it is being unloaded already, or when it is the last recorded scene not being unloaded.
    static engine::Task<> UnloadSceneAsync(std::string key, Progress percentageAction = {});
    // Unloads the recorded scenes but exceptKey one after another, in the order they were
    // recorded; the last one left stays. Overall progress goes from 0 to 1 across the scenes.
    static engine::Task<> UnloadAllAdditiveScenesAsync(std::optional<std::string> exceptKey,
                                                       Progress percentageAction = {});
    // Completes once no scene operation is in flight, tested once per frame at the update step
    // (so at the next frame when none is).
    static engine::Task<> WaitTillAllCurrentOperationsFinish();

    // The recorded scenes in the order they were recorded, and the operations in flight.
    static const SceneBook& LoadedScenes();
    static const OperationBook& CurrentOperations();
    static bool IsLoaded(const std::string& key);
};

}  // namespace orvo
