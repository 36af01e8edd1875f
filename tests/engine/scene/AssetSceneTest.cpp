// The asset scene: holds objects that are loaded assets, outside every list, search and unload.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/Find.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "support/WorldTest.h"

namespace {

using engine::SceneManager;

// Puts an object with a component into the asset scene, then checks that scene lists, the scene
// count, type searches and activation pass that scene by and that unloading leaves it alone. The
// empty component exists so that the searches have a type to look for.
struct Probe : engine::Component {};

class AssetSceneTest : public testing_support::WorldTest {};

TEST_F(AssetSceneTest, IsNeitherListedNorSearchedNorUnloaded) {
    SceneManager::AddToBuild("scenes/Boot", [](engine::Scene) {});
    SceneManager::LoadScene("scenes/Boot");
    auto* object = engine::SceneObject::Create("asset");
    object->AddComponent<Probe>();
    // The object starts in Boot, the active scene, where a search would find its component; after
    // the move the searches below must come back empty.
    SceneManager::MoveObjectToScene(object, SceneManager::AssetScene());
    engine::Scene assets = SceneManager::AssetScene();

    EXPECT_EQ(SceneManager::AssetScene(), assets) << "one asset scene";
    auto loaded = SceneManager::LoadedScenes();
    EXPECT_EQ(std::find(loaded.begin(), loaded.end(), assets), loaded.end());
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(engine::FindObjectOfType<Probe>(), nullptr);
    EXPECT_TRUE(engine::FindObjectsOfType<Probe>(true).empty());
    EXPECT_FALSE(SceneManager::SetActiveScene(assets));

    SceneManager::UnloadScene(assets);
    SceneManager::LoadScene("scenes/Boot");
    engine::Ref<engine::SceneObject> ref(object);
    EXPECT_TRUE(ref);
    EXPECT_TRUE(assets.isLoaded());
    EXPECT_EQ(object->scene(), assets);
}

}  // namespace
