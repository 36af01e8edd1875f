// The scene system: slots, loads with and without the loading window's timing, scene events,
// scene checks, permanent scenes and the start-up level load.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "framework/content/SceneSystem.h"
#include "framework/support/EventJournal.h"
#include "support/WorldTest.h"

namespace {

using engine::SceneManager;
using orvo::LoadingType;
using orvo::SceneSystem;

// Drives a scene system frame by frame in a test world and compares its actions with a journal of
// events. SetUp registers five scenes that can be built, MakeSceneSystem creates the system with
// its fields filled in, and LoadAndWait steps frames until a load has called back. The tests then
// read the journal, the slot list and the open scenes, and clear the journal after their
// preparation where just the last step counts. Only scenes/Level is listed as a game scene, so it
// alone yields the GameScene events.
class SceneSystemTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Each build function makes one object named after its path. The lambda copies the
        // pointer, which stays valid after SetUp because it points at a string literal.
        for (const char* path : {"scenes/Level", "scenes/A", "scenes/B", "scenes/Permanent", "scenes/Other"})
            SceneManager::AddToBuild(path, [path](engine::Scene) { engine::SceneObject::Create(path); });
        // After the reset of the fresh world, which empties every handler list.
        _journal = std::make_unique<testing_support::EventJournal>();
    }
    // The reverse of SetUp: the journal is gone before the base class takes the world down.
    void TearDown() override {
        _journal.reset();
        WorldTest::TearDown();
    }

    // A scene system made the way a scene build makes it: its fields set before its hooks run.
    SceneSystem* MakeSceneSystem(std::vector<orvo::SceneReference> permanent = {}) {
        // The scope object lives until the function returns, so the hooks it holds back find
        // gameScenes and permanentScenes already filled.
        engine::World::BuildScope build;
        auto* object = engine::SceneObject::Create("SceneSystem");
        auto* system = object->AddComponent<SceneSystem>();
        system->gameScenes = {"scenes/Level"};
        system->permanentScenes = std::move(permanent);
        return system;
    }

    // Loads and waits until the callback ran.
    void LoadAndWait(SceneSystem& system, const std::string& scene, int slot) {
        bool done = false;
        system.LoadScene(scene, slot, LoadingType::None, [&done] { done = true; });
        // The callback writes to a local through a reference, so the wait has to outlast it. A
        // failed ASSERT in a void helper leaves only the helper; the calling test carries on.
        ASSERT_TRUE(runtime().RunUntil([&] { return done; }, 2.0)) << scene;
    }

    testing_support::EventJournal& journal() { return *_journal; }
    std::unique_ptr<testing_support::EventJournal> _journal;
};

TEST_F(SceneSystemTest, LoadingIntoAFilledSlotUnloadsFromTheLastSlotDown) {
    SceneSystem* system = MakeSceneSystem();
    LoadAndWait(*system, "scenes/A", 0);
    LoadAndWait(*system, "scenes/B", 1);
    ASSERT_EQ(system->ActiveScenes(), (std::vector<std::string>{"scenes/A", "scenes/B"}));
    journal().Clear();

    // The slots hold A at 0 and B at 1. A load into slot 0 clears index 1, then index 0, and loads
    // Level only after both are gone, so one slot remains.
    LoadAndWait(*system, "scenes/Level", 0);
    EXPECT_EQ(journal().Texts(),
              (std::vector<std::string>{"SceneUnloaded scenes/B", "SceneUnloaded scenes/A",
                                        "GameSceneLoaded scenes/Level", "SceneLoaded scenes/Level"}));
    EXPECT_EQ(system->ActiveScenes(), (std::vector<std::string>{"scenes/Level"}));
    EXPECT_FALSE(system->IsSceneOpen("scenes/A"));
    EXPECT_FALSE(system->IsSceneOpen("B"));
    // One unload at a time: B is gone a frame before A.
    EXPECT_LT(journal().Entries()[0].frame, journal().Entries()[1].frame);
}

TEST_F(SceneSystemTest, LoadingPastTheLastSlotUnloadsNothingAndAppends) {
    SceneSystem* system = MakeSceneSystem();
    LoadAndWait(*system, "scenes/A", 0);
    journal().Clear();
    // With one slot filled there is nothing at index 5 or above to unload. B lands at index 1, not
    // 5, so the slot list has no gaps.
    LoadAndWait(*system, "scenes/B", 5);
    EXPECT_EQ(journal().Texts(), (std::vector<std::string>{"SceneLoaded scenes/B"}));
    EXPECT_EQ(system->ActiveScenes(), (std::vector<std::string>{"scenes/A", "scenes/B"}));
}

TEST_F(SceneSystemTest, ReloadingTheSameSceneIntoItsSlotReplacesIt) {
    SceneSystem* system = MakeSceneSystem();
    LoadAndWait(*system, "scenes/Level", 0);
    // This handle belongs to the first load. After the second load of the same path it must read
    // as not loaded, which tells a real reload from a request that was skipped because the scene
    // was already open.
    engine::Scene first = SceneManager::GetSceneByPath("scenes/Level");
    journal().Clear();
    LoadAndWait(*system, "scenes/Level", 0);
    EXPECT_EQ(journal().Texts(),
              (std::vector<std::string>{"GameSceneUnloaded scenes/Level", "SceneUnloaded scenes/Level",
                                        "GameSceneLoaded scenes/Level", "SceneLoaded scenes/Level"}));
    EXPECT_FALSE(first.isLoaded());
    EXPECT_EQ(system->ActiveScenes().size(), 1u);
}

TEST_F(SceneSystemTest, ASlotWhoseSceneWentAwayIsNotUnloadedAgain) {
    SceneSystem* system = MakeSceneSystem();
    LoadAndWait(*system, "scenes/A", 0);
    LoadAndWait(*system, "scenes/B", 1);
    // Unloads through the scene manager, so the scene system did not ask for it and its slot 0 now
    // names a scene that is not open.
    SceneManager::UnloadScene(SceneManager::GetSceneByPath("scenes/A"));
    journal().Clear();
    engine::LogCapture log;
    // Slot 0's scene is not open: nothing is unloaded, the new scene is appended.
    LoadAndWait(*system, "scenes/Other", 0);
    EXPECT_EQ(journal().Texts(), (std::vector<std::string>{"SceneLoaded scenes/Other"}));
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    // B was loaded into slot 1, above the requested slot 0, and would normally be unloaded first.
    // It stays because the closed scene in slot 0 means no unloading takes place.
    EXPECT_TRUE(system->IsSceneOpen("scenes/B"));
}

TEST_F(SceneSystemTest, NoneStartsLoadingAtOnceOtherTypesAtTheEndOfTheFrame) {
    struct Case {
        LoadingType type;
        // The operation count read straight after the call, before another frame runs: 1 if
        // loading began inside LoadScene, 0 if it was put off.
        int operationsRightAway;
        // Frames to run after the call until the scene is open. The deferred types need 2, one
        // more than None, because their loading begins only at the end of a frame.
        int framesUntilOpen;
    } cases[] = {{LoadingType::None, 1, 1},
                 {LoadingType::InAndOut, 0, 2},
                 {LoadingType::InOnly, 0, 2},
                 {LoadingType::OutOnly, 0, 2}};
    SceneSystem* system = MakeSceneSystem();
    runtime().RunFrames(2);  // past the start-up
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        bool done = false;
        system->LoadScene("scenes/Level", 0, c.type, [&done] { done = true; });
        EXPECT_EQ(static_cast<int>(system->LoadingOperationCount()), c.operationsRightAway);
        // Stops one frame short of the expected opening. For None that is 0 frames, so the check
        // also shows that an immediate start does not open the scene within the call itself; for
        // the others it is 1 frame.
        runtime().RunFrames(c.framesUntilOpen - 1);
        EXPECT_FALSE(system->IsSceneOpen("scenes/Level"));
        runtime().RunFrames(1);
        EXPECT_TRUE(system->IsSceneOpen("scenes/Level"));
        // An open scene does not mean that the callback has run. Waiting for it keeps this case's
        // routine out of the next case and keeps the captured local alive while it is needed.
        ASSERT_TRUE(runtime().RunUntil([&] { return done; }, 2.0));
        // Gone again before the next case, so its slot unloads nothing.
        SceneManager::UnloadScene(SceneManager::GetSceneByPath("scenes/Level"));
    }
}

TEST_F(SceneSystemTest, GameSceneEventComesBeforeTheSceneEventAndOnlyForGameScenes) {
    SceneSystem* system = MakeSceneSystem();
    LoadAndWait(*system, "scenes/Level", 0);
    LoadAndWait(*system, "scenes/A", 1);
    // The unload does not go through the scene system, yet its events keep the same order, the
    // game scene event first. scenes/A is not in gameScenes and so has a single event.
    SceneManager::UnloadScene(SceneManager::GetSceneByPath("scenes/Level"));
    EXPECT_EQ(journal().Texts(), (std::vector<std::string>{"GameSceneLoaded scenes/Level", "SceneLoaded scenes/Level",
                                                           "SceneLoaded scenes/A", "GameSceneUnloaded scenes/Level",
                                                           "SceneUnloaded scenes/Level"}));
}

TEST_F(SceneSystemTest, NotificationsCoverScenesLoadedByOthersUntilTheSystemGoes) {
    SceneSystem* system = MakeSceneSystem();
    // No slot and no loading routine take part here, and no frame is run before the journal is
    // read, so both events must be sent during the load call.
    SceneManager::LoadScene("scenes/Level", engine::LoadSceneMode::Additive);
    EXPECT_EQ(journal().Texts(),
              (std::vector<std::string>{"GameSceneLoaded scenes/Level", "SceneLoaded scenes/Level"}));
    journal().Clear();
    // Destroyed at once and not at the end of a frame, because the next load follows without a
    // step in between.
    engine::DestroyImmediate(&system->sceneObject());
    SceneManager::LoadScene("scenes/A", engine::LoadSceneMode::Additive);
    EXPECT_TRUE(journal().Texts().empty());
}

TEST_F(SceneSystemTest, DestroyedAtShutdownItHearsNoMoreNotifications) {
    SceneSystem* system = MakeSceneSystem();
    engine::World::Get().SendApplicationQuit();  // the framework shuts down: no de-initialisation
    // After the quit, the de-initialisation is skipped, so giving up the notifications cannot
    // depend on it. The empty journal shows that destruction alone is enough.
    engine::DestroyImmediate(&system->sceneObject());
    SceneManager::LoadScene("scenes/A", engine::LoadSceneMode::Additive);
    EXPECT_TRUE(journal().Texts().empty());
}

TEST_F(SceneSystemTest, SceneValidityTakesAFullPathOrABareFileName) {
    SceneManager::AddToBuild("scenes/rooms/Kitchen.scene", [](engine::Scene) {});
    SceneSystem* system = MakeSceneSystem();
    // Two forms match: the exact registered path, or the file name without folder and extension.
    // "Kitchen.scene" still has its extension and "rooms/Kitchen" is only part of a path, so both
    // fail, and "level" fails because case counts.
    struct Case {
        const char* name;
        bool valid;
    } cases[] = {{"scenes/Level", true},
                 {"Level", true},
                 {"scenes/rooms/Kitchen.scene", true},
                 {"Kitchen", true},
                 {"Kitchen.scene", false},
                 {"rooms/Kitchen", false},
                 {"scenes/Missing", false},
                 {"", false},
                 {"level", false}};
    for (const Case& c : cases) EXPECT_EQ(system->IsSceneValid(c.name), c.valid) << c.name;
}

// Accepts the same two forms as the validity check, but a scene that is in the build counts only
// while it is loaded. An empty name matches nothing, even with a scene open.
TEST_F(SceneSystemTest, SceneOpenTakesANameOrAPath) {
    SceneSystem* system = MakeSceneSystem();
    EXPECT_FALSE(system->IsSceneOpen("scenes/A"));
    SceneManager::LoadScene("scenes/A", engine::LoadSceneMode::Additive);
    EXPECT_TRUE(system->IsSceneOpen("scenes/A"));
    EXPECT_TRUE(system->IsSceneOpen("A"));
    EXPECT_FALSE(system->IsSceneOpen("scenes/B"));
    EXPECT_FALSE(system->IsSceneOpen(""));
}

TEST_F(SceneSystemTest, AnInvalidSceneIsReportedAndNothingIsUnloadedOrCalledBack) {
    SceneSystem* system = MakeSceneSystem();
    LoadAndWait(*system, "scenes/A", 0);
    journal().Clear();
    engine::LogCapture log;
    bool called = false;
    // Validity has to be settled before slot 0 is cleared; otherwise A would be lost with nothing
    // to take its place. The callback is dropped, so a caller must not rely on it to learn of a
    // refused load.
    system->LoadScene("scenes/Missing", 0, LoadingType::None, [&called] { called = true; });
    // Gives a deferred unload or callback the time to show up before its absence is checked.
    runtime().RunFrames(5);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "scenes/Missing is not a valid scene!"));
    EXPECT_FALSE(called);
    EXPECT_TRUE(journal().Texts().empty());
    EXPECT_EQ(system->ActiveScenes(), (std::vector<std::string>{"scenes/A"}));
}

TEST_F(SceneSystemTest, ACallbackWaitsForEveryLoadUnderWay) {
    SceneSystem* system = MakeSceneSystem();
    runtime().RunFrames(2);
    bool firstDone = false, secondDone = false;
    system->LoadScene("scenes/A", 0, LoadingType::None, [&] { firstDone = true; });
    runtime().RunFrames(1);
    // Starts while A's callback is still due, so the two loads overlap. A's callback is then held
    // back until B has finished too.
    system->LoadScene("scenes/B", 1, LoadingType::None, [&] { secondDone = true; });
    // A is loaded now and its routine goes on in the next frame, but B is still loading.
    runtime().RunFrames(1);
    EXPECT_TRUE(system->IsSceneOpen("scenes/A"));
    EXPECT_FALSE(firstDone);
    ASSERT_TRUE(runtime().RunUntil([&] { return secondDone; }, 2.0));
    // Checked without another frame: once the second callback has run, the first must have run as
    // well.
    EXPECT_TRUE(firstDone);
}

TEST_F(SceneSystemTest, TheLastAdditiveSceneBecomesActiveUnlessSwitchedOff) {
    SceneSystem* system = MakeSceneSystem();
    LoadAndWait(*system, "scenes/A", 0);
    EXPECT_EQ(SceneManager::GetActiveScene().path(), "scenes/A");
    // Cleared between two loads, so the switch has to be read for each load. B opens in slot 1
    // while A stays the active scene.
    system->MAKE_LAST_ADDITIVE_SCENE_ACTIVE = false;
    LoadAndWait(*system, "scenes/B", 1);
    EXPECT_EQ(SceneManager::GetActiveScene().path(), "scenes/A");
}

TEST_F(SceneSystemTest, PermanentScenesLoadAtStartOnceAndStayOutOfTheSlots) {
    SceneManager::LoadScene("scenes/B", engine::LoadSceneMode::Additive);  // already open
    // Four cases in one list: a scene to load, one that is not in the build, one that is already
    // open, and a bare file name that must resolve to scenes/Other.
    SceneSystem* system = MakeSceneSystem({"scenes/Permanent", "scenes/Missing", "scenes/B", "Other"});
    // Creating the system loads none of them yet; they come with the first frame.
    EXPECT_FALSE(system->IsSceneOpen("scenes/Permanent"));
    journal().Clear();
    engine::LogCapture log;
    runtime().RunFrames(1);
    EXPECT_TRUE(system->IsSceneOpen("scenes/Permanent"));
    EXPECT_TRUE(system->IsSceneOpen("scenes/Other"));
    EXPECT_EQ(journal().Count("SceneLoaded scenes/B"), 0);
    // Index 0 is the first journal entry, so the list's first scene is loaded before "Other".
    EXPECT_EQ(journal().IndexOf("SceneLoaded scenes/Permanent"), 0);
    // Slot 0 is still free for a level after the permanent scenes have opened.
    EXPECT_TRUE(system->ActiveScenes().empty());
    // Skipped silently.
    EXPECT_FALSE(log.Contains(engine::LogType::Warning, "scenes/Missing is not a valid scene!"));
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);  // and without a first-level loader, no level is asked for
}

// Notes late in every frame, after every start and update hook, how often the first level was asked for.
class LateWatcher : public engine::Component {
public:
    // Stores the running count once per frame, so the position at which it rises tells the frame
    // of the call.
    void OnLateUpdate() override { askedByLateUpdate.push_back(*asked); }
    // Read without a null check, so it must be set before the first frame runs.
    const int* asked = nullptr;
    std::vector<int> askedByLateUpdate;
};

TEST_F(SceneSystemTest, TheFirstLevelIsAskedForOnceAtTheEndOfTheFirstFrame) {
    int asked = 0;
    // Set after the build scope has closed, which is early enough because the loader is first used
    // at the end of the first frame.
    MakeSceneSystem()->loadFirstLevel = [&asked] { ++asked; };
    auto* watcher = engine::SceneObject::Create("Watcher")->AddComponent<LateWatcher>();
    watcher->asked = &asked;
    runtime().RunFrames(1);
    EXPECT_EQ(asked, 1);
    runtime().RunFrames(3);
    EXPECT_EQ(asked, 1);
    // Not yet at the late update of frame 1, after the scene system's start hook had run.
    EXPECT_EQ(watcher->askedByLateUpdate, (std::vector<int>{0, 1, 1, 1}));
}

}  // namespace
