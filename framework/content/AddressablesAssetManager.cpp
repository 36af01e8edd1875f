// The asset manager's process-wide lists and its release-all.
#include "framework/content/AddressablesAssetManager.h"

#include <algorithm>

#include "engine/core/Context.h"
#include "framework/core/AppSystem.h"

namespace orvo {
namespace {

// Keeps the lists that the load templates share: holders by reference, holders by key collection
// or location list, and the handles of loads in flight, all in one context state object. Start
// adds a handle to the in-flight list, and the InFlightGuard inside Track takes it out again.
// Track also registers each holder class when it first needs it, and ReleaseAllLoadedAssets walks
// those holders.
struct AssetBooks {
    AddressablesAssetManager::HolderList byReference;
    AddressablesAssetManager::HolderList byEnumerable;
    std::vector<engine::AsyncOperationHandle<>> inFlight;
};

AssetBooks& Books() { return engine::ContextState<AssetBooks>(); }

}  // namespace

const AddressablesAssetManager::HolderList& AddressablesAssetManager::OperationHolderDictionaryListAssetReferance() {
    return Books().byReference;
}
const AddressablesAssetManager::HolderList& AddressablesAssetManager::OperationHolderDictionaryListIEnumarable() {
    return Books().byEnumerable;
}
const std::vector<engine::AsyncOperationHandle<>>& AddressablesAssetManager::CurrentOperations() {
    return Books().inFlight;
}

AddressablesAssetManager::HolderList& AddressablesAssetManager::ReferenceHolders() { return Books().byReference; }
AddressablesAssetManager::HolderList& AddressablesAssetManager::EnumerableHolders() { return Books().byEnumerable; }
std::vector<engine::AsyncOperationHandle<>>& AddressablesAssetManager::InFlight() { return Books().inFlight; }

// A refused load returns an empty routine handle and its callback is never called.
bool AddressablesAssetManager::Accept(const void* reference) {
    if (reference) return true;
    engine::Log::Error("Addressables cannot load from a null reference or key collection.");
    return false;
}

AddressablesAssetManager::InFlightGuard::InFlightGuard(engine::AsyncOperationHandle<> h) : handle(std::move(h)) {}

AddressablesAssetManager::InFlightGuard::~InFlightGuard() {
    // Track calls Finish itself once the handle has been offered to a holder; from then on
    // releasing it is no longer the guard's job.
    if (finished) return;
    Finish();
    if (handle.IsValid()) engine::Addressables::Release(handle);
}

void AddressablesAssetManager::InFlightGuard::Finish() {
    finished = true;
    auto& inFlight = InFlight();
    if (auto it = std::find(inFlight.begin(), inFlight.end(), handle); it != inFlight.end()) inFlight.erase(it);
}

// Loads still in flight are in no holder yet, so this leaves them running.
void AddressablesAssetManager::ReleaseAllLoadedAssets() {
    // By index: a release may make a holder of another class.
    for (size_t i = 0; i < ReferenceHolders().size(); ++i) ReferenceHolders()[i]->ReleaseAll();
    for (size_t i = 0; i < EnumerableHolders().size(); ++i) EnumerableHolders()[i]->ReleaseAll();
    engine::SharedRoutines::Start(UnloadUnusedAssetsNextFrame());
}

engine::Routine AddressablesAssetManager::UnloadUnusedAssetsNextFrame() {
    co_await engine::NextFrame{};
    AppSystem::UnloadUnusedAssets();
}

}  // namespace orvo
