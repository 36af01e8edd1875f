// The object pool: reuse of returned copies, placement, notifications and delayed returns.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/ObjectPool.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "support/WorldTest.h"

namespace {

// Spawns copies of a template, returns them to the pool and checks what a reused copy keeps and
// what is reset. The counters tell the two kinds of hook apart: OnCreate runs once in the life of
// a copy, while OnSpawn and OnDespawn follow each trip out of and back into the pool. FreeCount
// shows how many returned copies are waiting.
class Pooled : public engine::Component, public engine::IPoolable {
public:
    int creates = 0, spawns = 0, despawns = 0, enables = 0;
    void OnCreate() override { ++creates; }
    void OnEnable() override { ++enables; }
    void OnSpawn() override { ++spawns; }
    void OnDespawn() override { ++despawns; }
};

class ObjectPoolTest : public testing_support::WorldTest {
protected:
    // The scale of 2 differs from the default of 1, so a copy that was reset to the template can
    // be told from one reset to plain defaults.
    engine::Template coin = engine::Template::Make<Pooled>("Coin", [](engine::SceneObject& root) {
        root.AddComponent<Pooled>();
        root.transform().SetLocalScale(glm::vec3(2));
    });
};

TEST_F(ObjectPoolTest, AReturnedCopyIsReusedWithItsNotifications) {
    engine::SceneObject* first = engine::ObjectPool::Spawn(coin, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
    auto* pooled = first->GetComponent<Pooled>();
    EXPECT_EQ(pooled->creates, 1);
    EXPECT_EQ(pooled->spawns, 1);
    EXPECT_EQ(first->transform().position(), glm::vec3(1, 2, 3));
    EXPECT_TRUE(engine::ObjectPool::IsSpawned(first));

    // Changes the scale before the return, so that reading 2 after the next spawn proves a reset.
    first->transform().SetLocalScale(glm::vec3(7));
    engine::ObjectPool::Despawn(first);
    EXPECT_EQ(pooled->despawns, 1);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(engine::ObjectPool::FreeCount(coin), 1);

    auto* parent = engine::SceneObject::Create("parent");
    parent->transform().SetPosition(glm::vec3(10, 0, 0));
    engine::SceneObject* second = engine::ObjectPool::Spawn(coin, &parent->transform());
    EXPECT_EQ(second, first) << "the returned copy is handed out again";
    EXPECT_EQ(pooled->creates, 1);
    EXPECT_EQ(pooled->spawns, 2);
    // One enable came with the creation and one with the reuse, since returning the copy had
    // deactivated it.
    EXPECT_EQ(pooled->enables, 2);
    EXPECT_EQ(second->transform().parent(), &parent->transform());
    // The copy sits at the parent's position, so its local position is zero and nothing is left of
    // the earlier (1, 2, 3).
    EXPECT_EQ(second->transform().position(), glm::vec3(10, 0, 0));
    EXPECT_EQ(second->transform().localScale(), glm::vec3(2)) << "a reused copy starts from the template's placement";
    EXPECT_EQ(engine::ObjectPool::FreeCount(coin), 0);

    engine::SceneObject* third = engine::ObjectPool::Spawn(coin);
    EXPECT_NE(third, first);
}

TEST_F(ObjectPoolTest, PooledCopiesSurviveSceneChanges) {
    engine::SceneManager::AddToBuild("scenes/A", [](engine::Scene) {});
    engine::SceneObject* copy = engine::ObjectPool::Spawn(coin);
    engine::ObjectPool::Despawn(copy);
    // A single load replaces the scenes that are loaded, which would take the free copy with it if
    // it belonged to one of them.
    engine::SceneManager::LoadScene("scenes/A");
    EXPECT_TRUE(copy->IsAlive());
    EXPECT_EQ(engine::ObjectPool::Spawn(coin), copy);
    EXPECT_EQ(copy->scene(), engine::SceneManager::GetActiveScene());
}

TEST_F(ObjectPoolTest, DelayedReturnWaitsScaledSeconds) {
    runtime().SetFixedDelta(0.5f);
    engine::SceneObject* copy = engine::ObjectPool::Spawn(coin);
    engine::ObjectPool::Despawn(copy, 1.0f);
    // Each frame lasts 0.5 s, so one frame leaves half of the 1.0 s delay to go. Three frames make
    // 1.5 s, which avoids depending on the frame where the delay is exactly used up.
    runtime().RunFrames(1);
    EXPECT_TRUE(copy->activeSelf());
    runtime().RunFrames(2);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(engine::ObjectPool::FreeCount(coin), 1);
}

TEST_F(ObjectPoolTest, DespawningAForeignObjectDestroysItWithAWarning) {
    engine::LogCapture capture;
    engine::Ref<engine::SceneObject> stranger(engine::SceneObject::Create("stranger"));
    engine::ObjectPool::Despawn(stranger.Get());
    // The destruction takes effect at the end of a frame, so the ref is read after one has run.
    runtime().RunFrames(1);
    EXPECT_FALSE(stranger);
    EXPECT_EQ(capture.Count(engine::LogType::Warning), 1);
}

TEST_F(ObjectPoolTest, ACopyDestroyedWhileFreeIsNeverHandedOut) {
    engine::SceneObject* copy = engine::ObjectPool::Spawn(coin);
    engine::ObjectPool::Despawn(copy);
    engine::DestroyImmediate(copy);
    EXPECT_EQ(engine::ObjectPool::FreeCount(coin), 0);
    // Checks for a usable copy, not for a different address, because a new object may be given the
    // memory of the destroyed one.
    EXPECT_NE(engine::ObjectPool::Spawn(coin), nullptr);
}

}  // namespace
