// Releasing loaded assets that nothing refers to any more. Caches of loaded assets (pictures,
// sounds, content records) add a releaser that drops their unreferenced entries; asking to unload
// runs every releaser. There is no garbage collector: memory goes back as soon as the last owner
// lets go, so releasing is all that unloading means here.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

namespace engine {

class AsyncOperation;

class Resources {
public:
    // A releaser drops what nothing else refers to and returns how many assets it let go.
    using Releaser = std::function<size_t()>;
    static int AddUnusedReleaser(Releaser releaser);
    static void RemoveUnusedReleaser(int id);

    // Runs every releaser now; the operation is complete when this returns and reports the number
    // of assets let go through LastUnloadedCount.
    static std::shared_ptr<AsyncOperation> UnloadUnusedAssets();
    static size_t LastUnloadedCount();
};

}  // namespace engine
