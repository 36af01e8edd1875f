// The book of addressable scenes and the scene operations over it.
#include "framework/content/AddressablesSceneManager.h"

#include <algorithm>

#include "engine/core/Context.h"
#include "engine/core/Log.h"

namespace orvo {
namespace {

// Loads and unloads addressable scenes by key over two shared books: the loaded scenes and the
// operations under way. A load is listed as an operation until it is done and enters the loaded
// book only on success. An unload leaves its scene in the loaded book until it finishes, then
// removes the key from both. A key with an operation under way is therefore refused a second one,
// and waiting for all operations means waiting for that book to empty.
struct SceneBooks {
    AddressablesSceneManager::SceneBook _loadedSceneDictionary;
    AddressablesSceneManager::OperationBook _currentOperations;
};

SceneBooks& Books() { return engine::ContextState<SceneBooks>(); }

template <class Book>
auto FindKey(Book& book, const std::string& key) {
    return std::find_if(book.begin(), book.end(), [&](const auto& entry) { return entry.first == key; });
}

template <class Book>
bool HasKey(Book& book, const std::string& key) {
    return FindKey(book, key) != book.end();
}

template <class Book>
void EraseKey(Book& book, const std::string& key) {
    if (auto it = FindKey(book, key); it != book.end()) book.erase(it);
}

}  // namespace

engine::Task<engine::SceneInstance> AddressablesSceneManager::TryLoadSceneAsync(std::string key,
                                                                                engine::LoadSceneMode sceneMode,
                                                                                Progress percentageAction) {
    // A scene being unloaded is in both books, so loading it again is refused until the unload has
    // finished. The caller then gets a default SceneInstance.
    if (HasKey(Books()._loadedSceneDictionary, key) || HasKey(Books()._currentOperations, key)) {
        engine::Log::Warning("Tried to load, loaded scene!");
        co_return engine::SceneInstance{};
    }
    auto handle = engine::Addressables::LoadSceneAsync(key, sceneMode);
    // Entered before the first wait, so a second call with the same key in the meantime is
    // refused.
    Books()._currentOperations.emplace_back(key, handle);
    while (!handle.IsDone()) {
        if (percentageAction) percentageAction(handle.PercentComplete());
        co_await engine::NextFrame{};
    }
    engine::SceneInstance result = handle.Result();
    if (handle.Succeeded()) {
        auto& loaded = Books()._loadedSceneDictionary;
        // A single-mode load leaves only its own record: a book holding A and B becomes just C.
        if (sceneMode == engine::LoadSceneMode::Single) loaded.clear();
        loaded.emplace_back(key, result);
    } else {
        engine::Log::Error("Failed to load scene at with de addressables key: {}", key);
    }
    // Done on failure too, so that a failed key can be tried again.
    EraseKey(Books()._currentOperations, key);
    // The book keeps the instance; the operation has nothing more to give.
    engine::Addressables::Release(handle);
    co_return result;
}

engine::Task<> AddressablesSceneManager::UnloadSceneAsync(std::string key, Progress percentageAction) {
    auto& books = Books();
    // This iterator is used only before the first wait; other tasks may change the book after
    // that, which is why the end of the method looks the key up again.
    auto recorded = FindKey(books._loadedSceneDictionary, key);
    if (recorded == books._loadedSceneDictionary.end()) co_return;
    if (HasKey(books._currentOperations, key)) {
        engine::Log::Warning("Tried to unload a scene that is already unloading: {}", key);
        co_return;
    }
    // Scenes whose unload is under way are as good as gone: the last one left always stays.
    const auto staying =
        std::count_if(books._loadedSceneDictionary.begin(), books._loadedSceneDictionary.end(),
                      [&](const auto& entry) { return !HasKey(books._currentOperations, entry.first); });
    // The count includes the scene asked for. With A and B loaded and B already unloading it is 1,
    // so a call for A returns without doing anything.
    if (staying <= 1) co_return;
    auto handle = engine::Addressables::UnloadSceneAsync(recorded->second, true);
    books._currentOperations.emplace_back(key, handle);
    while (!handle.IsDone()) {
        if (percentageAction) percentageAction(handle.PercentComplete());
        co_await engine::NextFrame{};
    }
    EraseKey(Books()._loadedSceneDictionary, key);
    EraseKey(Books()._currentOperations, key);
}

engine::Task<> AddressablesSceneManager::UnloadAllAdditiveScenesAsync(std::optional<std::string> exceptKey,
                                                                      Progress percentageAction) {
    const auto& loaded = Books()._loadedSceneDictionary;
    const float startCount = static_cast<float>(loaded.size());
    // The keys are copied because each finished unload erases an entry from the book.
    std::vector<std::string> keys;
    for (const auto& entry : loaded)
        if (!exceptKey || entry.first != *exceptKey) keys.push_back(entry.first);
    for (size_t i = 0; i < keys.size(); ++i) {
        Progress overall;
        if (percentageAction)
            overall = [percentageAction, index = static_cast<float>(i), startCount](float progress) {
                // Spreads one scene's progress over the whole run: with four scenes loaded, the
                // third unload at 0.5 reports (2 + 0.5) / 4 = 0.625.
                percentageAction((index + progress) / startCount);
            };
        engine::Task<> unload = UnloadSceneAsync(keys[i], std::move(overall));
        // One unload ends before the next starts, so each sees an up-to-date count of staying
        // scenes. With A, B and C loaded and no exception, A and B go and C stays.
        co_await unload;
    }
}

engine::Task<> AddressablesSceneManager::WaitTillAllCurrentOperationsFinish() {
    // The condition looks at the live book, so operations that start during the wait prolong it.
    co_await engine::Until{[] { return Books()._currentOperations.empty(); }};
}

const AddressablesSceneManager::SceneBook& AddressablesSceneManager::LoadedScenes() {
    return Books()._loadedSceneDictionary;
}

const AddressablesSceneManager::OperationBook& AddressablesSceneManager::CurrentOperations() {
    return Books()._currentOperations;
}

// Stays true while the scene's unload is still under way.
bool AddressablesSceneManager::IsLoaded(const std::string& key) { return HasKey(Books()._loadedSceneDictionary, key); }

}  // namespace orvo
