// Scene loading, unloading, the active scene and the scene that keeps objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "support/WorldTest.h"

namespace {

// Loads and unloads three small scenes and checks which scene is active, where objects land and
// what listeners hear. Each scene's builder makes one object carrying this component, named after
// the scene's path. The fixture's listeners write to a shared event list, with the path for a load
// and the bare name for an unload, so the two kinds of entry look different. The async tests step
// frames by hand between the request and its result.
class Marker : public engine::Component {
public:
    int destroyed = 0;
    // Static because the components are made inside the scene builders, before a test could reach
    // one to set it. Null turns the logging off.
    static inline std::vector<std::string>* destroyLog = nullptr;
    void OnDestroy() override {
        if (destroyLog) destroyLog->push_back(name());
    }
};

class SceneManagerTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        for (const char* path : {"scenes/Boot", "scenes/Level", "scenes/Extra"}) {
            std::string name = path;
            engine::SceneManager::AddToBuild(
                path, [name](engine::Scene) { engine::SceneObject::Create(name + " object")->AddComponent<Marker>(); });
        }
        engine::SceneManager::AddSceneLoaded([this](engine::Scene s) { events.push_back("loaded " + s.path()); });
        engine::SceneManager::AddSceneUnloaded([this](engine::Scene s) { events.push_back("unloaded " + s.name()); });
    }
    std::vector<std::string> events;
};

TEST_F(SceneManagerTest, BuildIndexAcceptsPathOrBareName) {
    EXPECT_EQ(engine::SceneManager::BuildIndexOf("scenes/Level"), 1);
    // Indexes start at 0 in the order of registration, so Level, added second, is 1 by either
    // name.
    EXPECT_EQ(engine::SceneManager::BuildIndexOf("Level"), 1);
    EXPECT_EQ(engine::SceneManager::BuildIndexOf("scenes/Nope"), -1);
    // The folder part alone is not a scene name.
    EXPECT_EQ(engine::SceneManager::BuildIndexOf("scenes"), -1);
}

TEST_F(SceneManagerTest, SingleLoadReplacesScenesButNotKeptObjects) {
    auto* kept = engine::SceneObject::Create("kept");
    engine::KeepAcrossScenes(kept);
    engine::Scene boot = engine::SceneManager::LoadScene("scenes/Boot");
    EXPECT_EQ(engine::SceneManager::GetActiveScene(), boot);
    EXPECT_EQ(boot.name(), "Boot");
    engine::SceneManager::LoadScene("Level", engine::LoadSceneMode::Additive);
    EXPECT_EQ(engine::SceneManager::sceneCount(), 2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene(), boot) << "an additive load leaves the active scene";

    engine::SceneManager::LoadScene("scenes/Extra");
    EXPECT_EQ(engine::SceneManager::sceneCount(), 1);
    EXPECT_FALSE(boot.isLoaded());
    EXPECT_TRUE(kept->IsAlive());
    EXPECT_EQ(kept->scene(), engine::SceneManager::KeptScene());
    // Untitled is the scene that was there before the first load, and the single load of Boot
    // replaces it. The additive load of Level unloads nothing, and loading Extra then unloads
    // both, in load order, before it reports itself loaded. The scene of kept objects does not
    // appear.
    EXPECT_EQ(events, (std::vector<std::string>{"unloaded Untitled", "loaded scenes/Boot", "loaded scenes/Level",
                                                "unloaded Boot", "unloaded Level", "loaded scenes/Extra"}));
}

class Loader : public engine::Component {
public:
    std::shared_ptr<engine::AsyncOperation> op;
    bool doneInSameFrame = false;
    void OnUpdate() override {
        // The check makes the request once; without it every update would ask for another load.
        if (!op) op = engine::SceneManager::LoadSceneAsync("scenes/Level");
    }
    // Once true the flag stays true, so a load finished before any late update would still be
    // visible at the end of the test.
    void OnLateUpdate() override { doneInSameFrame = doneInSameFrame || (op && op->isDone()); }
};

TEST_F(SceneManagerTest, AsyncLoadCompletesOnALaterFrameWithItsNotification) {
    auto* loader = engine::SceneObject::Create("loader")->AddComponent<Loader>();
    runtime().RunFrames(1);
    ASSERT_NE(loader->op, nullptr);
    int64_t doneFrame = -1;
    // Added after the request but before it completes, and the frame count it stores shows when it
    // was called.
    loader->op->OnCompleted([&](engine::AsyncOperation&) { doneFrame = engine::Time::frameCount(); });
    EXPECT_FALSE(loader->op->isDone()) << "asked for in frame 1, not done by its end";
    EXPECT_EQ(events.size(), 0u);
    runtime().RunFrames(1);
    EXPECT_TRUE(loader->op->isDone());
    EXPECT_FALSE(loader->doneInSameFrame);
    EXPECT_EQ(doneFrame, 2);
    // No unload is reported and the loader can still be read, so a call without a mode adds the
    // scene here instead of replacing the current one.
    EXPECT_EQ(events, (std::vector<std::string>{"loaded scenes/Level"}));
    EXPECT_TRUE(engine::SceneManager::GetSceneByPath("scenes/Level").isLoaded());
    EXPECT_NE(engine::FindObjectOfType<Marker>(), nullptr);
}

TEST_F(SceneManagerTest, AsyncUnloadDestroysTheScenesObjectsWithHooks) {
    std::vector<std::string> destroyed;
    Marker::destroyLog = &destroyed;
    engine::Scene level = engine::SceneManager::LoadScene("scenes/Level", engine::LoadSceneMode::Additive);
    auto op = engine::SceneManager::UnloadSceneAsync("scenes/Level");
    ASSERT_NE(op, nullptr);
    // The call just asks for the unload; the scene stays loaded until frames have run.
    EXPECT_TRUE(level.isLoaded());
    runtime().RunFrames(2);
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(level.isLoaded());
    EXPECT_EQ(destroyed, (std::vector<std::string>{"scenes/Level object"}));
    EXPECT_EQ(events.back(), "unloaded Level");
    // The log is a local variable, so the static pointer must not outlive this test.
    Marker::destroyLog = nullptr;
}

// A game loads its level scene again for every level: what an unloaded scene leaves must not
// pile up. Its listeners still read its name; after them a kept handle reads as no scene.
TEST_F(SceneManagerTest, AnUnloadedScenesRecordGoesAfterItsListeners) {
    engine::Scene first;
    for (int i = 0; i < 3; ++i) {
        engine::Scene level = engine::SceneManager::LoadScene("scenes/Level", engine::LoadSceneMode::Additive);
        // The first handle is kept through two more loads of the same path, to show that it does
        // not come to stand for a later copy of the scene.
        if (i == 0) first = level;
        engine::SceneManager::UnloadScene(level);
        // The listener could still read the name, while the same handle gives an empty one just
        // below.
        EXPECT_EQ(events.back(), "unloaded Level");
        EXPECT_FALSE(level.IsValid());
        EXPECT_FALSE(level.isLoaded());
        EXPECT_EQ(level.name(), "");
        EXPECT_EQ(level.rootCount(), 0);
    }
    EXPECT_FALSE(first.IsValid());
}

TEST_F(SceneManagerTest, LoadingASceneOutsideTheBuildIsAnError) {
    engine::LogCapture capture;
    EXPECT_FALSE(engine::SceneManager::LoadScene("scenes/Missing").IsValid());
    EXPECT_EQ(engine::SceneManager::LoadSceneAsync("Missing"), nullptr);
    // One error comes from each of the two calls, which report failure through an invalid scene
    // and a null operation.
    EXPECT_EQ(capture.Count(engine::LogType::Error), 2);
}

TEST_F(SceneManagerTest, ObjectsMadeDuringALoadLandInThatScene) {
    engine::SceneManager::LoadScene("scenes/Boot");
    engine::Scene level = engine::SceneManager::LoadScene("scenes/Level", engine::LoadSceneMode::Additive);
    auto* marker = engine::FindObjectsOfType<Marker>().back();
    EXPECT_EQ(marker->sceneObject().scene(), level);
    auto* loose = engine::SceneObject::Create("loose");
    // Level's build is over, so a new object goes to the active scene again, which is still Boot
    // after the additive load.
    EXPECT_EQ(loose->scene(), engine::SceneManager::GetActiveScene());
    EXPECT_TRUE(engine::SceneManager::SetActiveScene(level));
    EXPECT_EQ(engine::SceneObject::Create("loose2")->scene(), level);
}

}  // namespace
