// Operation handles: validity and release bookkeeping, completed-callbacks, co_await in routines,
// completed and chained operations.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/addressables/Addressables.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/routine/Scheduler.h"
#include "support/WorldTest.h"

namespace {

using engine::Addressables;
using engine::AsyncOperationHandle;
using engine::AsyncOperationStatus;
using engine::LogType;
using engine::Material;
using MaterialHandle = AsyncOperationHandle<std::shared_ptr<Material>>;

// The tests follow load operations from start to release through the handles that name them. Loads
// advance as the runtime runs frames, while completed operations are done when created and chains
// take their progress from a dependency. Copies of a handle share one operation, so a single
// release invalidates them together. OperationCount and ReferenceCount show whether anything is
// still held, which is why tests pair their handles with releases before checking them.
const char* const INVALID_RELEASE =
    "Releasing an operation handle that is not valid: it was never started or is released already.";

class AsyncOperationHandleTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Addressables::RegisterAsset<Material>("wall", [] { return std::make_shared<Material>("wall"); });
        // Three frames of loading leave room to observe an operation that is still pending; the
        // wall asset, with default options, is done after one.
        Addressables::RegisterAsset<Material>("slow", [] { return std::make_shared<Material>("slow"); },
                                              {.loadFrames = 3});
    }
};

TEST_F(AsyncOperationHandleTest, ADefaultHandleIsInvalidAndReadsAsDone) {
    // An empty handle reports done and full progress, so code that polls for completion does not
    // wait on it forever. Status None and a null result are what tell it apart from a successful
    // load.
    MaterialHandle handle;
    EXPECT_FALSE(handle.IsValid());
    EXPECT_TRUE(handle.IsDone());
    EXPECT_EQ(handle.Status(), AsyncOperationStatus::None);
    EXPECT_FLOAT_EQ(handle.PercentComplete(), 1.0f);
    EXPECT_EQ(handle.Result(), nullptr);
    EXPECT_EQ(handle.OperationException(), "");
}

TEST_F(AsyncOperationHandleTest, ReleaseBookkeeping) {
    engine::LogCapture log;
    MaterialHandle handle = Addressables::LoadAssetAsync<Material>("wall");
    // Copying adds no hold on the operation. Typed and untyped copies alike go invalid with the
    // one release below.
    MaterialHandle copy = handle;
    AsyncOperationHandle<> untyped = handle;
    EXPECT_TRUE(untyped == handle);
    runtime().RunFrames(1);

    // Once: every copy reads invalid, the asset is let go, the operation is gone.
    Addressables::Release(copy);
    // The typed handle converts to a pointer to the untyped one, its base class, so both kinds fit
    // in one list.
    for (const AsyncOperationHandle<>* h : {static_cast<AsyncOperationHandle<>*>(&handle), &untyped})
        EXPECT_FALSE(h->IsValid());
    EXPECT_EQ(handle.Result(), nullptr);
    EXPECT_EQ(Addressables::ReferenceCount("wall"), 0);
    EXPECT_EQ(Addressables::OperationCount(), 0u);
    EXPECT_EQ(log.Count(LogType::Warning), 0);

    // Twice: a warning, and nothing else changes.
    Addressables::Release(handle);
    EXPECT_TRUE(log.Contains(LogType::Warning, INVALID_RELEASE));
    EXPECT_EQ(log.Count(LogType::Warning), 1);
    EXPECT_EQ(Addressables::OperationCount(), 0u);

    // A handle that never named an operation: the same warning.
    Addressables::Release(MaterialHandle{});
    EXPECT_EQ(log.Count(LogType::Warning), 2);

    // Unrelated operations are untouched by all of this.
    auto other = Addressables::LoadAssetAsync<Material>("wall");
    // The key is loaded again after the first operation has gone. Releasing the stale handle must
    // not reach this new operation through the shared key, so its reference count stays at 1.
    runtime().RunFrames(1);
    Addressables::Release(handle);
    EXPECT_TRUE(other.IsValid());
    EXPECT_EQ(Addressables::ReferenceCount("wall"), 1);
    Addressables::Release(other);
}

TEST_F(AsyncOperationHandleTest, CompletedCallsBackOnceWhenDoneOrAtOnceWhenDoneAlready) {
    auto handle = Addressables::LoadAssetAsync<Material>("slow");
    std::vector<std::string> calls;
    handle.Completed([&](const MaterialHandle& h) { calls.push_back("typed " + h.Result()->name()); });
    // The callback is stored with the operation and not with the handle object: this temporary
    // handle is gone long before the load completes, yet the callback still runs.
    AsyncOperationHandle<>(handle).Completed([&](const AsyncOperationHandle<>& h) {
        calls.push_back(h.Succeeded() ? "untyped succeeded" : "untyped other");
    });
    // The load takes three frames, so two frames call nothing and the third runs both callbacks in
    // the order they were added.
    runtime().RunFrames(2);
    EXPECT_TRUE(calls.empty());
    runtime().RunFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"typed slow", "untyped succeeded"}));
    runtime().RunFrames(2);
    EXPECT_EQ(calls.size(), 2u) << "once only";
    handle.Completed([&](const MaterialHandle&) { calls.push_back("late"); });
    EXPECT_EQ(calls.back(), "late") << "a callback added once done runs at once";
    Addressables::Release(handle);
    // After the release the handle names no operation, so the callback is dropped and the last
    // entry stays the earlier one.
    handle.Completed([&](const MaterialHandle&) { calls.push_back("after release"); });
    EXPECT_EQ(calls.back(), "late");
}

TEST_F(AsyncOperationHandleTest, ACallbackThatReleasesStopsTheOthers) {
    auto handle = Addressables::LoadAssetAsync<Material>("wall");
    int later = 0;
    // This callback releases the operation while its callbacks are being run. The one added after
    // it must then be skipped, since the result it would read has been let go.
    handle.Completed([](const MaterialHandle& h) { Addressables::Release(h); });
    handle.Completed([&](const MaterialHandle&) { ++later; });
    runtime().RunFrames(1);
    EXPECT_EQ(later, 0);
    EXPECT_FALSE(handle.IsValid());
}

// The handle is taken by value so that the coroutine keeps its own copy across the suspension; a
// reference could outlive the caller's variable. The log is only pointed to and has to outlive the
// routine. A failed or released load resumes with a null result, logged as none.
engine::Routine AwaitHandle(MaterialHandle handle, std::vector<std::string>* log) {
    std::shared_ptr<Material> material = co_await handle;
    log->push_back(material ? material->name() : "none");
}

// The routine owns its load from start to finish: it starts it, awaits it, copies what it needs
// into the log and releases the handle last. The key is taken by value because it is read again
// after the suspension.
engine::Routine LoadAndAwait(std::string key, std::vector<std::string>* log) {
    MaterialHandle handle = Addressables::LoadAssetAsync<Material>(key);
    std::shared_ptr<Material> material = co_await handle;
    log->push_back(material ? "loaded " + key : "none");
    Addressables::Release(handle);
}

TEST_F(AsyncOperationHandleTest, RoutinesAwaitHandlesAndGetTheirResult) {
    std::vector<std::string> log;
    auto missing = Addressables::LoadAssetAsync<Material>("missing");
    auto slow = Addressables::LoadAssetAsync<Material>("slow");
    // This handle shares its key with the one before it but has its own operation, so releasing it
    // midway ends one wait and leaves the other load running.
    auto pending = Addressables::LoadAssetAsync<Material>("slow");
    for (auto* h : {&missing, &slow, &pending}) engine::SharedRoutines::Start(AwaitHandle(*h, &log));
    runtime().RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"none"})) << "the missing key fails on the next frame";
    // Releasing resumes nobody by itself here; the waiting routine notices during the next frame
    // and gets a null result. The slow load needs one more frame after that, its third.
    Addressables::Release(pending);
    runtime().RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"none", "none"})) << "a released handle ends the wait";
    runtime().RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"none", "none", "slow"}));
    Addressables::Release(missing);
    Addressables::Release(slow);

    // A routine that starts the load itself runs before the load's own step in each frame, so it
    // sees the completion one frame later.
    log.clear();
    engine::SharedRoutines::Start(LoadAndAwait("wall", &log));
    runtime().RunFrames(1);
    EXPECT_TRUE(log.empty());
    runtime().RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"loaded wall"}));
    // No handle ever reached the test, so a count of zero shows that the routine's own release
    // took effect.
    EXPECT_EQ(Addressables::OperationCount(), 0u);
}

TEST_F(AsyncOperationHandleTest, CompletedOperationsAreDoneAtOnce) {
    auto ok = Addressables::CreateCompletedOperation<int>(7);
    // The error text makes the operation a failed one; without it the operation succeeds with the
    // given value. Either kind counts as live until released, although it never had work to do.
    auto failed = Addressables::CreateCompletedOperation<int>(0, "broken");
    EXPECT_TRUE(ok.IsDone());
    EXPECT_TRUE(ok.Succeeded());
    EXPECT_EQ(ok.Result(), 7);
    EXPECT_EQ(failed.Status(), AsyncOperationStatus::Failed);
    EXPECT_EQ(failed.OperationException(), "broken");
    EXPECT_EQ(Addressables::OperationCount(), 2u);
    Addressables::Release(ok);
    Addressables::Release(failed);
    EXPECT_EQ(Addressables::OperationCount(), 0u);
}

// A chain's second step reads the result without a null check, so it relies on being called only
// after the dependency has succeeded. The operation it returns passes to the chain, which lets it
// go on its own release.
AsyncOperationHandle<std::string> NameOf(const MaterialHandle& loaded) {
    return Addressables::CreateCompletedOperation<std::string>("named " + loaded.Result()->name());
}

TEST_F(AsyncOperationHandleTest, AChainWaitsForItsDependencyThenForItsSecondStep) {
    auto dependency = Addressables::LoadAssetAsync<Material>("slow");
    auto chain = Addressables::CreateChainOperation<std::string, std::shared_ptr<Material>>(dependency, &NameOf);
    runtime().RunFrames(1);
    EXPECT_FALSE(chain.IsDone());
    EXPECT_GT(chain.PercentComplete(), 0.0f);
    EXPECT_LT(chain.PercentComplete(), 0.5f) << "half is the dependency, half the second step";
    // Frames two and three finish the dependency. The second step returns an operation that is
    // already done, so the chain completes in that same frame instead of needing a fourth.
    runtime().RunFrames(2);
    ASSERT_TRUE(chain.Succeeded());
    EXPECT_EQ(chain.Result(), "named slow");

    // The chain holds the dependency: the caller's release leaves it loaded.
    Addressables::Release(dependency);
    EXPECT_EQ(Addressables::ReferenceCount("slow"), 1);
    // This drops the last hold on the dependency as well as the chain and its second step, which
    // is why the reference count falls from 1 to 0 here and not at the caller's release.
    Addressables::Release(chain);
    EXPECT_EQ(Addressables::ReferenceCount("slow"), 0);
    EXPECT_EQ(Addressables::OperationCount(), 0u) << "dependency, chain and second step all gone";
}

TEST_F(AsyncOperationHandleTest, AChainOfADoneDependencyCompletesAtOnce) {
    auto dependency = Addressables::CreateCompletedOperation<int>(2);
    // With the dependency done already, the second step runs during creation and gives 2 * 10 = 20
    // with no frame run. The chain and the caller hold the dependency separately, so both are
    // released below.
    auto chain = Addressables::CreateChainOperation<int, int>(dependency, [](const AsyncOperationHandle<int>& d) {
        return Addressables::CreateCompletedOperation<int>(d.Result() * 10);
    });
    EXPECT_TRUE(chain.IsDone());
    EXPECT_EQ(chain.Result(), 20);
    Addressables::Release(chain);
    Addressables::Release(dependency);
    EXPECT_EQ(Addressables::OperationCount(), 0u);
}

TEST_F(AsyncOperationHandleTest, AChainFailsWithItsDependencyWithoutItsSecondStep) {
    engine::LogCapture log;
    bool secondStep = false;
    auto dependency = Addressables::LoadAssetAsync<Material>("missing");
    auto chain = Addressables::CreateChainOperation<std::string, std::shared_ptr<Material>>(
        dependency, [&](const MaterialHandle&) {
            secondStep = true;
            return Addressables::CreateCompletedOperation<std::string>("never");
        });
    // An invalid dependency makes a failed chain instead of a call to the second step, which would
    // dereference a null material.
    auto noDependency =
        Addressables::CreateChainOperation<std::string, std::shared_ptr<Material>>(MaterialHandle{}, &NameOf);
    // The second step does run here but returns an empty handle, which the chain turns into a
    // failure. The dependency is a temporary whose handle is not kept, so the chain's release
    // gives up just the chain's own hold on it.
    auto noSecond = Addressables::CreateChainOperation<std::string, int>(
        Addressables::CreateCompletedOperation<int>(1),
        [](const AsyncOperationHandle<int>&) { return AsyncOperationHandle<std::string>{}; });
    runtime().RunFrames(1);
    EXPECT_FALSE(secondStep);
    EXPECT_EQ(chain.Status(), AsyncOperationStatus::Failed);
    EXPECT_EQ(chain.OperationException(), dependency.OperationException());
    EXPECT_EQ(noDependency.OperationException(), "The dependency of a chained operation is not valid.");
    EXPECT_EQ(noSecond.OperationException(), "The second step of a chained operation gave no operation.");
    // The three chains carry their errors in the handle without logging them. The single entry
    // comes from the missing key, whose text the first chain copies.
    EXPECT_EQ(log.Count(LogType::Error), 1) << "the dependency's failure is logged once";
    for (auto* h : std::initializer_list<AsyncOperationHandle<>*>{&chain, &dependency, &noDependency, &noSecond})
        Addressables::Release(*h);
    EXPECT_EQ(Addressables::OperationCount(), 1u) << "the done dependency of noSecond is still the caller's";
}

}  // namespace
