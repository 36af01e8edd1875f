// The releasers of unreferenced assets.
#include "engine/addressables/Resources.h"

#include <utility>
#include <vector>

#include "engine/core/Context.h"
#include "engine/routine/AsyncOperation.h"

namespace engine {
namespace {

// Keeps a list of callbacks in the context's state, each under an id that its owner needs to
// remove it. An unload runs them in the order they were added and sums their counts, and the total
// stays readable until the next unload replaces it.
struct ResourcesState {
    std::vector<std::pair<int, Resources::Releaser>> releasers;
    int nextId = 1;
    size_t lastUnloaded = 0;
};

ResourcesState& State() { return ContextState<ResourcesState>(); }

}  // namespace

int Resources::AddUnusedReleaser(Releaser releaser) {
    auto& s = State();
    s.releasers.emplace_back(s.nextId, std::move(releaser));
    return s.nextId++;
}

void Resources::RemoveUnusedReleaser(int id) {
    // An id that is not in the list matches nothing.
    std::erase_if(State().releasers, [id](const auto& r) { return r.first == id; });
}

std::shared_ptr<AsyncOperation> Resources::UnloadUnusedAssets() {
    auto& s = State();
    // A releaser may add or remove releasers; run a copy.
    auto releasers = s.releasers;
    size_t unloaded = 0;
    for (auto& [id, releaser] : releasers) unloaded += releaser();
    // Stored after the loop, so a releaser that reads LastUnloadedCount sees the previous total.
    s.lastUnloaded = unloaded;
    auto operation = std::make_shared<AsyncOperation>();
    operation->Complete();
    return operation;
}

size_t Resources::LastUnloadedCount() { return State().lastUnloaded; }

}  // namespace engine
