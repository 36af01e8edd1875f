// Addressable scenes through the system: the book of loaded keys, refused double loads, the last
// scene that always stays, single-mode loads, failures, unload-all and the wait for operations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/addressables/Addressables.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "framework/content/AddressablesSceneManager.h"
#include "framework/content/AddressablesSystem.h"
#include "framework/core/Orvo.h"
#include "support/WorldTest.h"

namespace {

using engine::Addressables;
using engine::LoadSceneMode;
using engine::LogType;
using engine::SceneManager;
using orvo::AddressablesSceneManager;
using orvo::AddressablesSystem;

// Runs scene loads and unloads through AddressablesSystem and checks the static record that
// AddressablesSceneManager keeps of them. SetUp registers the keys A, B and C, then opens Boot
// straight through the SceneManager, so Boot is open in every test without being recorded. Tests
// start an operation, advance the runtime and compare up to three views: the recorded keys, the
// scenes really open and the operations in flight. An accepted request needs frames to finish, so
// its result is read after RunUntil or RunFrames; a refused one is complete before the call
// returns.
const char* const DOUBLE_LOAD = "Tried to load, loaded scene!";

class AddressablesSceneManagerTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        SceneManager::AddToBuild("scenes/Boot", [](engine::Scene) {});
        for (const char* name : {"A", "B", "C"}) {
            std::string path = std::string("scenes/") + name;
            SceneManager::AddToBuild(path, [](engine::Scene s) { engine::SceneObject::Create(s.name() + " root"); });
            // The key equals the last part of the path, so one string serves both as the
            // addressable key and as the scene name that Open looks up.
            Addressables::RegisterScene(name, path);
        }
        // Boot bypasses Addressables on purpose of the counts below: one additive load gives a
        // scene count of 2, while the record holds one key.
        SceneManager::LoadScene("scenes/Boot");
        system = orvo::Orvo::GetSystem<AddressablesSystem>();
    }
    // Loads the keys additively, one after the other, and waits for each.
    void LoadAll(std::initializer_list<const char*> keys) {
        for (const char* key : keys) {
            // Starting a load only after the previous one has finished fixes the order in which
            // the scenes are recorded, which the unload-all tests build on.
            auto task = system->LoadSceneAsync(key, LoadSceneMode::Additive);
            // ASSERT macros return from the enclosing function without a value, so this helper has
            // to stay void, and a failure here ends the helper but not the test that called it.
            ASSERT_TRUE(runtime().RunUntil([&] { return task.IsCompleted(); }, 1.0)) << key;
            ASSERT_TRUE(task.Result().IsValid()) << key;
        }
    }
    // Copies the keys in the order the record iterates them, so comparing with a vector checks the
    // order and the absence of extra keys as well as the content.
    static std::vector<std::string> Recorded() {
        std::vector<std::string> keys;
        for (const auto& [key, instance] : AddressablesSceneManager::LoadedScenes()) keys.push_back(key);
        return keys;
    }
    // Asks the SceneManager and not the record, so a scene forgotten but still open, or closed but
    // still recorded, shows up as a mismatch.
    static bool Open(const char* name) { return SceneManager::GetSceneByName(name).isLoaded(); }
    AddressablesSystem* system = nullptr;
};

TEST_F(AddressablesSceneManagerTest, ALoadRecordsTheSceneUnderItsKeyAndReportsProgress) {
    std::vector<float> progress;
    auto task = system->LoadSceneAsync("A", LoadSceneMode::Additive, [&](float p) { progress.push_back(p); });
    EXPECT_FALSE(task.IsCompleted());
    // The operation is listed under its key before any frame has run; a second request for the
    // same key can therefore be caught within the same frame.
    ASSERT_EQ(AddressablesSceneManager::CurrentOperations().size(), 1u);
    EXPECT_EQ(AddressablesSceneManager::CurrentOperations().front().first, "A");
    // The scene is loaded at the end of the first frame, and the task notices that on the second,
    // so one frame would not be enough.
    runtime().RunFrames(2);
    ASSERT_TRUE(task.IsCompleted());
    engine::SceneInstance a = task.Result();
    EXPECT_EQ(a.scene.path(), "scenes/A");
    EXPECT_TRUE(Open("A"));
    EXPECT_EQ(Recorded(), (std::vector<std::string>{"A"}));
    EXPECT_TRUE(AddressablesSceneManager::CurrentOperations().empty());
    // The exact match also shows that the finishing frame adds no report: a caller sees 0 twice
    // here and never a closing 1, so completion has to be read from the task.
    EXPECT_EQ(progress, (std::vector<float>{0.0f, 0.0f}))
        << "in the call and on the next frame: the scene manager loads at that frame's end";
    EXPECT_EQ(Addressables::OperationCount(), 0u) << "the book keeps the scene, not the operation";
}

TEST_F(AddressablesSceneManagerTest, LoadingAKeyTwiceInARowRefusesTheSecondAtOnce) {
    engine::LogCapture log;
    auto first = system->LoadSceneAsync("A", LoadSceneMode::Additive);
    auto second = system->LoadSceneAsync("A", LoadSceneMode::Additive);
    ASSERT_TRUE(second.IsCompleted()) << "refused inside the call";
    // A refusal is not an exception: the task completes with an invalid instance, which callers
    // have to test for.
    EXPECT_FALSE(second.Result().IsValid());
    EXPECT_TRUE(log.Contains(LogType::Warning, DOUBLE_LOAD));
    EXPECT_EQ(AddressablesSceneManager::CurrentOperations().size(), 1u);

    ASSERT_TRUE(runtime().RunUntil([&] { return first.IsCompleted(); }, 1.0));
    EXPECT_TRUE(first.Result().IsValid()) << "the first completes normally";
    EXPECT_EQ(SceneManager::sceneCount(), 2) << "boot and one A";

    // The first load has left the list of operations by now, so this refusal rests on the record,
    // whereas the second call was refused because of the load in flight.
    auto third = system->LoadSceneAsync("A", LoadSceneMode::Additive);
    EXPECT_TRUE(third.IsCompleted()) << "a recorded key is refused as well";
    // One warning for each refusal, the one during the load and the one after it.
    EXPECT_EQ(log.Count(LogType::Warning), 2);
    EXPECT_EQ(Recorded(), (std::vector<std::string>{"A"}));
}

TEST_F(AddressablesSceneManagerTest, TheOnlyRecordedSceneIsNeverUnloaded) {
    LoadAll({"A"});
    // Boot is open next to A, yet the request is turned down: the rule counts recorded scenes, not
    // open ones.
    auto task = system->UnloadSceneAsync("A");
    EXPECT_TRUE(task.IsCompleted()) << "returns at once";
    // A few spare frames would let an unload that had been started after all take effect before
    // the checks.
    runtime().RunFrames(3);
    EXPECT_TRUE(Open("A"));
    EXPECT_EQ(Recorded(), (std::vector<std::string>{"A"}));

    auto unknown = system->UnloadSceneAsync("B");
    EXPECT_TRUE(unknown.IsCompleted()) << "a key not recorded returns at once too";
}

TEST_F(AddressablesSceneManagerTest, AnUnloadForgetsTheSceneWhenDone) {
    LoadAll({"A", "B"});
    std::vector<float> progress;
    auto task = system->UnloadSceneAsync("A", [&](float p) { progress.push_back(p); });
    // With two scenes recorded, one may go, so this request is accepted and stays pending until
    // frames run.
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_EQ(AddressablesSceneManager::CurrentOperations().size(), 1u);
    ASSERT_TRUE(runtime().RunUntil([&] { return task.IsCompleted(); }, 1.0));
    EXPECT_FALSE(Open("A"));
    EXPECT_TRUE(Open("B"));
    EXPECT_EQ(Recorded(), (std::vector<std::string>{"B"}));
    EXPECT_TRUE(AddressablesSceneManager::CurrentOperations().empty());
    EXPECT_FALSE(progress.empty());
    EXPECT_EQ(Addressables::OperationCount(), 0u);
}

TEST_F(AddressablesSceneManagerTest, TwoUnloadsAtOnceStillLeaveTheLastScene) {
    LoadAll({"A", "B"});
    engine::LogCapture log;
    // The order of these calls decides which scene survives. Two keys are recorded and A is
    // leaving, which leaves 2 - 1 = 1, so the request for B is turned down although A is still
    // open at that moment.
    auto a = system->UnloadSceneAsync("A");
    auto b = system->UnloadSceneAsync("B");
    // Repeating a pending unload is refused with a warning of its own and does not disturb the
    // first, which still completes below.
    auto again = system->UnloadSceneAsync("A");
    EXPECT_TRUE(b.IsCompleted()) << "A is on its way out: B is the last one left";
    EXPECT_TRUE(again.IsCompleted());
    EXPECT_TRUE(log.Contains(LogType::Warning, "Tried to unload a scene that is already unloading: A"));
    ASSERT_TRUE(runtime().RunUntil([&] { return a.IsCompleted(); }, 1.0));
    EXPECT_EQ(Recorded(), (std::vector<std::string>{"B"}));
    EXPECT_TRUE(Open("B"));
}

TEST_F(AddressablesSceneManagerTest, ASingleModeLoadForgetsEveryRecordedScene) {
    LoadAll({"A", "B"});
    auto task = system->LoadSceneAsync("C", LoadSceneMode::Single);
    ASSERT_TRUE(runtime().RunUntil([&] { return task.IsCompleted(); }, 1.0));
    EXPECT_EQ(Recorded(), (std::vector<std::string>{"C"}));
    // Boot, A and B made three open scenes before; single mode closes those outside the record
    // too, so only C is left.
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_FALSE(Open("A"));
    EXPECT_FALSE(Open("Boot"));

    // A forgotten key loads again.
    auto reload = system->LoadSceneAsync("A", LoadSceneMode::Additive);
    ASSERT_TRUE(runtime().RunUntil([&] { return reload.IsCompleted(); }, 1.0));
    EXPECT_TRUE(reload.Result().IsValid());
}

TEST_F(AddressablesSceneManagerTest, AFailedLoadLogsTheErrorAndRecordsNothing) {
    engine::LogCapture log;
    // No scene is registered under this key. Unlike a refusal, the failure arrives through the
    // operation, hence the wait before the result is read.
    auto task = system->LoadSceneAsync("nowhere", LoadSceneMode::Additive);
    ASSERT_TRUE(runtime().RunUntil([&] { return task.IsCompleted(); }, 1.0));
    EXPECT_FALSE(task.Result().IsValid());
    EXPECT_TRUE(log.Contains(LogType::Error, "Failed to load scene at with de addressables key: nowhere"));
    EXPECT_TRUE(Recorded().empty());
    EXPECT_TRUE(AddressablesSceneManager::CurrentOperations().empty());
    EXPECT_EQ(Addressables::OperationCount(), 0u);

    auto retry = system->LoadSceneAsync("nowhere", LoadSceneMode::Additive);
    // Refusals complete inside the call, so a pending task is the sign that the retry was
    // accepted. The test ends without waiting for it.
    EXPECT_FALSE(retry.IsCompleted()) << "a failed key is not recorded, so it may be tried again";
}

TEST_F(AddressablesSceneManagerTest, UnloadAllUnloadsInRecordedOrderAndKeepsTheLast) {
    LoadAll({"B", "A", "C"});
    std::vector<float> progress;
    auto task = system->UnloadAllAddtiveScenesAsync([&](float p) { progress.push_back(p); });
    ASSERT_TRUE(runtime().RunUntil([&] { return task.IsCompleted(); }, 2.0));
    EXPECT_FALSE(Open("B"));
    EXPECT_FALSE(Open("A"));
    EXPECT_TRUE(Open("C")) << "the last one left stays";
    EXPECT_EQ(Recorded(), (std::vector<std::string>{"C"}));
    ASSERT_FALSE(progress.empty());
    // Progress covers the whole batch, not each scene, so it must not fall back to 0 when the next
    // unload begins.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_GE(progress.front(), 0.0f);
    EXPECT_LE(progress.back(), 1.0f);
    EXPECT_FLOAT_EQ(progress.front(), 0.0f) << "first scene of three, nothing done";
    // std::find compares floats exactly, so the share has to come out as the same value as 1.0f /
    // 3. The divisor is the three scenes recorded at the start, although only two of them are
    // unloaded.
    EXPECT_TRUE(std::find(progress.begin(), progress.end(), 1.0f / 3) != progress.end())
        << "the first unload done: one third";
}

TEST_F(AddressablesSceneManagerTest, UnloadAllWithAnExceptedKeyKeepsThatOne) {
    LoadAll({"A", "B", "C"});
    // B is in the middle of the load order, so it survives because of its key and not because it
    // is the last one left.
    auto task = AddressablesSceneManager::UnloadAllAdditiveScenesAsync(std::string("B"));
    ASSERT_TRUE(runtime().RunUntil([&] { return task.IsCompleted(); }, 2.0));
    EXPECT_EQ(Recorded(), (std::vector<std::string>{"B"}));
    EXPECT_TRUE(Open("B"));
    EXPECT_FALSE(Open("A"));
    EXPECT_FALSE(Open("C"));
}

TEST_F(AddressablesSceneManagerTest, WaitingForSceneOperationsTestsOncePerFrame) {
    auto idle = AddressablesSceneManager::WaitTillAllCurrentOperationsFinish();
    // Even with nothing to wait for, the first test happens on a frame and not inside the call.
    EXPECT_FALSE(idle.IsCompleted());
    runtime().RunFrames(1);
    EXPECT_TRUE(idle.IsCompleted()) << "nothing in flight: done at the next test";

    auto load = system->LoadSceneAsync("A", LoadSceneMode::Additive);
    // The wait has to start after the load, so that its first test finds an operation in flight.
    // That test comes before the scene is loaded at the frame's end, and the next frame completes
    // both tasks.
    auto waiting = AddressablesSceneManager::WaitTillAllCurrentOperationsFinish();
    runtime().RunFrames(1);
    EXPECT_FALSE(waiting.IsCompleted()) << "the load is done at the end of this frame";
    runtime().RunFrames(1);
    EXPECT_TRUE(load.IsCompleted());
    EXPECT_TRUE(waiting.IsCompleted());
}

}  // namespace
