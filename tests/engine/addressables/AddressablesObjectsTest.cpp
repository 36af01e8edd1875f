// Catalogue entries that are scene objects or scenes: a template's built copy, live instances and
// their release, scene loads and unloads through the scene manager.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/addressables/Addressables.h"
#include "engine/core/Log.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "support/WorldTest.h"

namespace {

using engine::Addressables;
using engine::AsyncOperationStatus;
using engine::LogType;
using engine::SceneManager;
using engine::SceneObject;

// Counts its hooks in static members, so a test sees whether a hook ran on any copy, including one
// it has no pointer to. The counters outlive a single test, which is why SetUp sets both back to
// zero.
struct Crate : engine::Component {
    static inline int created = 0;
    static inline int destroyed = 0;
    int weight = 0;
    void OnCreate() override { ++created; }
    void OnDestroy() override { ++destroyed; }
};

class AddressablesObjectsTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Crate::created = Crate::destroyed = 0;
        // The build function gives the root a weight of 12 and one child. Those are the marks the
        // asset test reads back to show that the copy was really built, although its OnCreate has
        // not run.
        Addressables::RegisterTemplate("templates/crate", engine::Template::Make<Crate>("Crate", [](SceneObject& root) {
                                           root.AddComponent<Crate>()->weight = 12;
                                           SceneObject::Create("Lid", &root.transform());
                                       }));
        // Each scene builds one root object named after it. "scenes/Gone" is left out of this list
        // on purpose, so the key "gone" can be registered below but fails when it is loaded.
        for (const char* path : {"scenes/Boot", "scenes/Shop"})
            SceneManager::AddToBuild(path, [](engine::Scene s) { SceneObject::Create(s.name() + " root"); });
        Addressables::RegisterScene("shop", "Shop");  // a bare name finds the build path
        Addressables::RegisterScene("gone", "scenes/Gone");
        // Every test starts with Boot as the one listed scene, so an additive load brings
        // sceneCount to 2 and a single load leaves it at 1.
        SceneManager::LoadScene("scenes/Boot");
    }
};

// Follows one asset copy through load, scene change, release and unloading. Releasing only drops
// the hold on the copy; destroying it is the work of UnloadUnusedAssets.
TEST_F(AddressablesObjectsTest, ATemplatesAssetIsAnInactiveCopyNoSearchOrSceneChangeSees) {
    auto handle = Addressables::LoadAssetAsync<SceneObject>("templates/crate");
    runtime().RunFrames(1);
    ASSERT_TRUE(handle.Succeeded());
    SceneObject* copy = handle.Result().get();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->scene(), SceneManager::AssetScene());
    EXPECT_EQ(copy->GetComponent<Crate>()->weight, 12) << "its components can be read";
    EXPECT_EQ(copy->transform().childCount(), 1);
    EXPECT_EQ(Crate::created, 0) << "an asset's hooks never run";
    EXPECT_TRUE(engine::FindObjectsOfType<Crate>(true).empty());

    SceneManager::LoadScene("scenes/Shop");  // a single load replaces every listed scene
    // The reference reads as false once its object is destroyed, so it can still be tested at the
    // end, when the raw pointer can no longer be used.
    engine::Ref<SceneObject> ref(copy);
    EXPECT_TRUE(ref) << "the asset scene is not unloaded";

    Addressables::Release(handle);
    EXPECT_TRUE(ref) << "kept until the unused assets are dropped";
    EXPECT_EQ(Addressables::UnloadUnusedAssets(), 1u);
    EXPECT_FALSE(ref);
}

// The instance gets two frames: the first makes it, the second carries out the destruction that
// ReleaseInstance asked for.
TEST_F(AddressablesObjectsTest, InstancesAreLiveCopiesThatHoldTheirTemplateUntilReleased) {
    auto* parent = SceneObject::Create("Shelf");
    auto handle = Addressables::InstantiateAsync("templates/crate", &parent->transform());
    EXPECT_FALSE(handle.IsDone());
    runtime().RunFrames(1);
    ASSERT_TRUE(handle.Succeeded());
    engine::Ref<SceneObject> instance = handle.Result();
    ASSERT_TRUE(instance);
    EXPECT_TRUE(instance->activeInHierarchy());
    EXPECT_EQ(instance->transform().parent(), &parent->transform());
    EXPECT_EQ(Crate::created, 1);
    // The test never loads the template itself; this one reference belongs to the instance's
    // operation and goes when the instance is released.
    EXPECT_EQ(Addressables::ReferenceCount("templates/crate"), 1);

    EXPECT_FALSE(Addressables::ReleaseInstance(parent)) << "not an instance of the catalogue";
    // The object alone is enough to find its operation: the handle was not passed in, yet it turns
    // invalid and the template's count falls to 0 at once, while the object lives on until the
    // frame ends.
    EXPECT_TRUE(Addressables::ReleaseInstance(instance.Get()));
    EXPECT_FALSE(handle.IsValid());
    EXPECT_EQ(Addressables::ReferenceCount("templates/crate"), 0);
    EXPECT_TRUE(instance) << "destroyed at the end of the frame, like any object";
    runtime().RunFrames(1);
    EXPECT_FALSE(instance);
    EXPECT_EQ(Crate::destroyed, 1);
    EXPECT_EQ(Addressables::OperationCount(), 0u);
}

// A scene change destroys the instance without going through ReleaseInstance, so its operation
// keeps the template's count at 1 until an unloading notices the dead object.
TEST_F(AddressablesObjectsTest, AnInstanceDestroyedWithItsSceneLetsGoAtTheNextUnloading) {
    auto handle = Addressables::InstantiateAsync("templates/crate");
    runtime().RunFrames(1);
    ASSERT_TRUE(handle.Result());
    SceneManager::LoadScene("scenes/Shop");  // takes the instance with the boot scene
    EXPECT_FALSE(handle.Result());
    EXPECT_EQ(Addressables::ReferenceCount("templates/crate"), 1);
    // Both steps happen in one call. The count of 1 is the template's copy; the operation that
    // ended with it is not counted.
    EXPECT_EQ(Addressables::UnloadUnusedAssets(), 1u) << "the instance's operation goes, then the copy";
    EXPECT_FALSE(handle.IsValid());
    EXPECT_EQ(Addressables::OperationCount(), 0u);
}

TEST_F(AddressablesObjectsTest, AnInstanceWhoseParentDiedOrKeyIsMissingFails) {
    engine::LogCapture log;
    auto* parent = SceneObject::Create("Shelf");
    auto orphan = Addressables::InstantiateAsync("templates/crate", &parent->transform());
    // The parent has to be gone before the frame that would make the instance, so it is destroyed
    // immediately, between the request and RunFrames.
    engine::DestroyImmediate(parent);
    auto missing = Addressables::InstantiateAsync("templates/none");
    runtime().RunFrames(1);
    EXPECT_EQ(orphan.Status(), AsyncOperationStatus::Failed);
    EXPECT_TRUE(log.Contains(LogType::Error,
                             "The parent of the instance of 'templates/crate' was destroyed before it was made."));
    EXPECT_EQ(missing.OperationException(), "No template is registered under the key 'templates/none'.");
    EXPECT_EQ(Crate::created, 0);
    // A failed operation stays in the catalogue until it is released, so both must be released for
    // the count to reach 0.
    Addressables::Release(orphan);
    Addressables::Release(missing);
    EXPECT_EQ(Addressables::ReferenceCount("templates/crate"), 0);
    EXPECT_EQ(Addressables::OperationCount(), 0u);
}

// The handle and the scene have separate lives: releasing the load does not unload the scene, so
// the unload takes a SceneInstance built from the scene rather than the old handle.
TEST_F(AddressablesObjectsTest, ScenesLoadAndUnloadThroughTheSceneManager) {
    auto load = Addressables::LoadSceneAsync("shop", engine::LoadSceneMode::Additive);
    runtime().RunFrames(1);
    ASSERT_TRUE(load.Succeeded()) << "the scene manager's load completes at the end of the next frame";
    engine::Scene shop = load.Result().scene;
    EXPECT_TRUE(shop.isLoaded());
    EXPECT_EQ(shop.path(), "scenes/Shop");
    EXPECT_EQ(SceneManager::sceneCount(), 2);

    Addressables::Release(load);
    EXPECT_TRUE(shop.isLoaded()) << "releasing the handle leaves the scene";

    auto unload = Addressables::UnloadSceneAsync(engine::SceneInstance{shop});
    bool called = false;
    // The result is checked inside the callback because this handle is released as soon as its
    // callbacks have run, which leaves nothing to read after the frame.
    unload.Completed([&](const engine::AsyncOperationHandle<engine::SceneInstance>& h) {
        called = true;
        EXPECT_TRUE(h.Succeeded());
        EXPECT_EQ(h.Result().scene, shop);
    });
    runtime().RunFrames(1);
    EXPECT_TRUE(called);
    EXPECT_FALSE(shop.isLoaded());
    EXPECT_FALSE(unload.IsValid()) << "released on its own after its callbacks";
    EXPECT_EQ(Addressables::OperationCount(), 0u);
}

TEST_F(AddressablesObjectsTest, SceneFailuresAreReportedOnALaterFrame) {
    engine::LogCapture log;
    auto missing = Addressables::LoadSceneAsync("nowhere", engine::LoadSceneMode::Additive);
    auto notBuilt = Addressables::LoadSceneAsync("gone", engine::LoadSceneMode::Additive);
    // Passing false keeps the handle after it completes, so its error can be read below and it
    // must be released by hand. The unload in the previous test used the default and lost its
    // handle.
    auto notLoaded = Addressables::UnloadSceneAsync(engine::SceneInstance{}, false);
    runtime().RunFrames(1);
    EXPECT_EQ(missing.OperationException(), "No scene is registered under the key 'nowhere'.");
    EXPECT_EQ(notBuilt.OperationException(), "The scene 'scenes/Gone' of the key 'gone' is not in the build.");
    EXPECT_EQ(notLoaded.OperationException(), "The scene to unload is not loaded.");
    EXPECT_FALSE(missing.Result().IsValid());
    // One error is logged for each of the three failures, and Boot remains the only listed scene
    // because none of the requests changed anything.
    EXPECT_EQ(log.Count(LogType::Error), 3);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    for (auto* h : {&missing, &notBuilt, &notLoaded}) Addressables::Release(*h);
    EXPECT_EQ(Addressables::OperationCount(), 0u);
}

// Boot is replaced instead of joined, so the count stays at 1 where the additive load gave 2, and
// the new scene is also the active one.
TEST_F(AddressablesObjectsTest, ASingleLoadReplacesTheListedScenes) {
    auto load = Addressables::LoadSceneAsync("shop", engine::LoadSceneMode::Single);
    runtime().RunFrames(1);
    ASSERT_TRUE(load.Succeeded());
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene(), load.Result().scene);
    Addressables::Release(load);
}

}  // namespace
