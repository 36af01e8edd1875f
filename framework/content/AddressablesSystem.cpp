// The system's forwarding of scene operations and of the wait for every operation in flight.
#include "framework/content/AddressablesSystem.h"

#include "engine/routine/Scheduler.h"

namespace orvo {

// Hands each call on to one of two static managers and keeps no state of its own here. The wait
// for running operations has two phases: a task waits for the scene operations, then a routine on
// the shared scheduler waits for the asset loads and runs the callback. The phases run in that
// order and the scenes are not looked at again, so a scene operation begun during the second phase
// does not hold the callback back.
void AddressablesSystem::ReleaseAllLoadedAssets() { AddressablesAssetManager::ReleaseAllLoadedAssets(); }

engine::Task<engine::SceneInstance> AddressablesSystem::LoadSceneAsync(std::string addressablesKey,
                                                                       engine::LoadSceneMode sceneMode,
                                                                       Progress percentageAction) {
    return AddressablesSceneManager::TryLoadSceneAsync(std::move(addressablesKey), sceneMode,
                                                       std::move(percentageAction));
}

engine::Task<> AddressablesSystem::UnloadSceneAsync(std::string addressablesKey, Progress percentageAction) {
    return AddressablesSceneManager::UnloadSceneAsync(std::move(addressablesKey), std::move(percentageAction));
}

engine::Task<> AddressablesSystem::UnloadAllAddtiveScenesAsync(Progress percentageAction) {
    return AddressablesSceneManager::UnloadAllAdditiveScenesAsync(std::nullopt, std::move(percentageAction));
}

engine::Task<> AddressablesSystem::WaitTillAllCurrentOperationsFinish(std::function<void()> completionCallback) {
    // Static: the wait must not touch the component, which may be gone before it ends.
    return WaitThenCallBack(std::move(completionCallback));
}

// Takes the callback by value, so the coroutine owns it across both waits whatever the caller does
// with its own copy.
engine::Task<> AddressablesSystem::WaitThenCallBack(std::function<void()> completionCallback) {
    engine::Task<> scenes = AddressablesSceneManager::WaitTillAllCurrentOperationsFinish();
    co_await scenes;
    engine::RoutineHandle assets =
        engine::SharedRoutines::Start(CallBackWhenNoAssetLoadRuns(std::move(completionCallback)));
    // Keeps the task open until the callback has returned, not just until the routine was started.
    co_await assets;
}

engine::Routine AddressablesSystem::CallBackWhenNoAssetLoadRuns(std::function<void()> completionCallback) {
    co_await engine::Until{[] { return AddressablesAssetManager::CurrentOperations().empty(); }};
    // Calling an empty std::function throws, and the default argument is empty.
    if (completionCallback) completionCallback();
}

}  // namespace orvo
