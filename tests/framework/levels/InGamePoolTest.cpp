// In-game pools and the level spawn manager: registration by class, handing out and taking back
// copies, the win effect, and one content instance per loaded level.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/ObjectPool.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "framework/core/Orvo.h"
#include "framework/levels/BaseInGamePoolController.h"
#include "framework/levels/CustomLevelController.h"
#include "framework/levels/GamePlayPoolSystem.h"
#include "framework/levels/LevelData.h"
#include "framework/levels/LevelSpawnManager.h"
#include "framework/levels/WinFXPoolController.h"
#include "support/WorldTest.h"

namespace {

using orvo::GamePlayPoolSystem;
using orvo::Orvo;

class Coin : public engine::Component {};
// Derived from Coin so that a pool of Coin can be asked for a more special component.
class GoldCoin : public Coin {};

// Two controllers of the same component type, which shows that the pool system keys on the
// controller's class and not on what it pools.
class CoinPool : public orvo::BaseInGamePoolController<Coin> {};
class OtherCoinPool : public orvo::BaseInGamePoolController<Coin> {};

class InGamePoolTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        coin = engine::Template::Make<Coin>("Coin", [](engine::SceneObject& root) { root.AddComponent<Coin>(); });
        gold =
            engine::Template::Make<GoldCoin>("Gold", [](engine::SceneObject& root) { root.AddComponent<GoldCoin>(); });
        // Made without a component type, so its copies lack the Coin that a spawn asks for.
        bare = engine::Template::Make("Bare", [](engine::SceneObject&) {});
    }
    GamePlayPoolSystem* Pools() { return Orvo::GetSystem<GamePlayPoolSystem>(); }
    // The controller registers as soon as it is added: the tests find it without running a frame.
    template <class T>
    T* MakePool(const char* name) {
        return engine::SceneObject::Create(name)->AddComponent<T>();
    }

    engine::Template coin, gold, bare;
};

// The controller's own enabled flag and the active flag of its object both count. Turning either
// off removes the registration at once, and turning it on again restores it.
TEST_F(InGamePoolTest, AControllerIsRegisteredUnderItsClassWhileEnabled) {
    auto* pool = MakePool<CoinPool>("Coins");
    EXPECT_EQ(Pools()->GetPoolManager<CoinPool>(), pool);
    EXPECT_EQ(Pools()->GetPoolManager<OtherCoinPool>(), nullptr);
    pool->SetEnabled(false);
    EXPECT_EQ(Pools()->GetPoolManager<CoinPool>(), nullptr);
    pool->SetEnabled(true);
    EXPECT_EQ(Pools()->GetPoolManager<CoinPool>(), pool);
    pool->sceneObject().SetActive(false);
    EXPECT_EQ(Pools()->GetPoolManager<CoinPool>(), nullptr);
    pool->sceneObject().SetActive(true);
    EXPECT_EQ(Pools()->GetPoolManager<CoinPool>(), pool);
}

// Removal goes by class and does not ask which controller is registered. With First registered,
// disabling Second empties the entry, and First can no longer be found although it is still
// enabled. Second then takes the free place when it is enabled again.
TEST_F(InGamePoolTest, ASecondControllerOfAClassIsNotRegisteredAndDisablingEitherUnregistersTheClass) {
    auto* first = MakePool<CoinPool>("First");
    auto* second = MakePool<CoinPool>("Second");
    EXPECT_EQ(Pools()->GetPoolManager<CoinPool>(), first);
    EXPECT_EQ(Pools()->Count(), 1u);
    second->SetEnabled(false);
    EXPECT_EQ(Pools()->GetPoolManager<CoinPool>(), nullptr);
    second->SetEnabled(true);
    EXPECT_EQ(Pools()->GetPoolManager<CoinPool>(), second);
    (void)first;
}

TEST_F(InGamePoolTest, SpawnedCopiesAreRememberedAndTakenBackTogether) {
    auto* pool = MakePool<CoinPool>("Coins");
    auto* parent = engine::SceneObject::Create("Parent");
    // Moved away from the origin so that keeping the world placement can be told from keeping the
    // local one: a copy that kept its local place would end up at x 10.
    parent->transform().SetPosition(glm::vec3(10, 0, 0));
    Coin* a = pool->Spawn<Coin>(coin, &parent->transform(), false);
    // glm takes the w part first, so this quaternion is the identity. This overload places the
    // copy in the world without a parent.
    Coin* b = pool->Spawn<Coin>(coin, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
    // The pool is declared for Coin, yet it spawns and remembers a GoldCoin from another template.
    // Free copies are counted by template, so it goes back to gold and not to coin.
    GoldCoin* c = pool->Spawn<GoldCoin>(gold, &parent->transform(), true);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->transform().parent(), &parent->transform());
    EXPECT_EQ(b->transform().parent(), nullptr);
    EXPECT_EQ(b->transform().position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(c->transform().position(), glm::vec3(0, 0, 0));  // its world placement kept under the parent
    EXPECT_EQ(pool->SpawnedObjects().size(), 3u);

    // Called on the system, which passes it on to the registered pools; the pool's own list must
    // be empty afterwards.
    Pools()->DespawnAll();
    EXPECT_TRUE(pool->SpawnedObjects().empty());
    EXPECT_FALSE(engine::ObjectPool::IsSpawned(&a->sceneObject()));
    EXPECT_FALSE(engine::ObjectPool::IsSpawned(&c->sceneObject()));
    // Copies a and b are both free now, and the spawn below must give b, so the order in which
    // free copies are handed out is pinned as well.
    EXPECT_EQ(engine::ObjectPool::FreeCount(coin), 2);
    EXPECT_EQ(engine::ObjectPool::FreeCount(gold), 1);
    // Handed out again from the pool, not made anew.
    EXPECT_EQ(pool->Spawn<Coin>(coin, nullptr, false), b);
}

TEST_F(InGamePoolTest, DespawnAllWithNothingSpawnedDoesNothing) {
    auto* pool = MakePool<CoinPool>("Coins");
    engine::LogCapture log;
    // Once on the controller and once through the system, as both are entry points that may be
    // called with an empty list.
    pool->DespawnAll();
    Pools()->DespawnAll();
    EXPECT_TRUE(pool->SpawnedObjects().empty());
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(InGamePoolTest, DespawningACopySpawnedTwiceRemovesOnlyTheFirstEntry) {
    auto* pool = MakePool<CoinPool>("Coins");
    Coin* first = pool->Spawn<Coin>(coin, nullptr, false);
    // Going straight to the object pool leaves the controller's entry standing. The next spawn
    // gets the same copy back, so the list then names one object twice.
    engine::ObjectPool::Despawn(&first->sceneObject());  // taken back behind the controller's back
    Coin* again = pool->Spawn<Coin>(coin, nullptr, false);
    ASSERT_EQ(again, first);
    ASSERT_EQ(pool->SpawnedObjects().size(), 2u);

    engine::LogCapture log;
    // Takes out one entry and returns the copy to the object pool, so the entry that remains is
    // out of date.
    pool->Despawn(first);
    EXPECT_EQ(pool->SpawnedObjects().size(), 1u);
    EXPECT_FALSE(engine::ObjectPool::IsSpawned(&first->sceneObject()));
    pool->DespawnAll();  // the remaining entry names a copy the pool holds already
    EXPECT_TRUE(pool->SpawnedObjects().empty());
    EXPECT_TRUE(first->IsAlive());
    // Returning a copy that is already in the pool would be the likely source of a warning; the
    // leftover entry must be dropped without one.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
}

TEST_F(InGamePoolTest, DespawningACopyNotHandedOutChangesNothing) {
    auto* pool = MakePool<CoinPool>("Coins");
    pool->Spawn<Coin>(coin, nullptr, false);
    // A Coin of the right type that no pool handed out. Despawn goes by its own list and not by
    // type, so the object must stay active and the one real entry must remain. Null is ignored in
    // the same way.
    auto* stranger = engine::SceneObject::Create("Stranger")->AddComponent<Coin>();
    pool->Despawn(stranger);
    pool->Despawn(nullptr);
    EXPECT_EQ(pool->SpawnedObjects().size(), 1u);
    EXPECT_TRUE(stranger->sceneObject().activeSelf());
}

TEST_F(InGamePoolTest, SpawnedObjectsSurviveDisablingAndCopiesDestroyedMeanwhileAreForgotten) {
    auto* pool = MakePool<CoinPool>("Coins");
    Coin* a = pool->Spawn<Coin>(coin, nullptr, false);
    pool->Spawn<Coin>(coin, nullptr, false);
    // Disabling also unregisters the pool, so the system's DespawnAll would no longer reach it.
    // That is why the controller itself is called further down.
    pool->SetEnabled(false);
    EXPECT_EQ(pool->SpawnedObjects().size(), 2u);
    // The list still has an entry for the destroyed copy. DespawnAll has to pass over it, so just
    // one of the two copies comes back to the free count.
    engine::DestroyImmediate(&a->sceneObject());
    pool->DespawnAll();
    EXPECT_TRUE(pool->SpawnedObjects().empty());
    EXPECT_EQ(engine::ObjectPool::FreeCount(coin), 1);
}

// The missing component is noticed only after a copy has been made. That copy goes back to the
// object pool, hence the free count of 1, and it is not entered in the list. The caller gets null
// and the log a single error.
TEST_F(InGamePoolTest, ATemplateWithoutTheComponentGivesNothingAndIsReturned) {
    auto* pool = MakePool<CoinPool>("Coins");
    engine::LogCapture log;
    EXPECT_EQ(pool->Spawn<Coin>(bare, nullptr, false), nullptr);
    EXPECT_TRUE(pool->SpawnedObjects().empty());
    EXPECT_EQ(engine::ObjectPool::FreeCount(bare), 1);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
}

TEST_F(InGamePoolTest, TheWinEffectIsAPooledParticleEffectAtTheGivenPlace) {
    auto* pool = MakePool<orvo::WinFXPoolController>("WinFx");
    // Set after the controller was added and enabled, so the template is needed only by the time
    // SetWinFx is called.
    pool->winFxPrefab = engine::Template::Make<engine::ParticleEffect>(
        "WinFx", [](engine::SceneObject& root) { root.AddComponent<engine::ParticleEffect>(); });
    const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    engine::ParticleEffect* effect = pool->SetWinFx(glm::vec3(4, 0, 2), turned);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->transform().position(), glm::vec3(4, 0, 2));
    // The dot product of two unit quaternions is the cosine of half the angle between them, so 1
    // means the same rotation; the tolerance allows for rounding.
    EXPECT_NEAR(glm::dot(effect->transform().rotation(), turned), 1.0f, 1e-5f);
    EXPECT_EQ(Pools()->GetPoolManager<orvo::WinFXPoolController>(), pool);
    Pools()->DespawnAll();
    EXPECT_FALSE(engine::ObjectPool::IsSpawned(&effect->sceneObject()));
}

// ---- the level spawn manager ----

class ContentLife : public engine::Component {
public:
    // Static because the copies are made by the engine and cannot be handed a journal. Both hooks
    // write through it without a check, so it has to point to a live vector before the first copy
    // is created.
    static inline std::vector<std::string>* journal = nullptr;
    void OnCreate() override { journal->push_back("created"); }
    void OnDestroy() override { journal->push_back("destroyed"); }
};

TEST_F(InGamePoolTest, TheSpawnManagerHoldsOneContentInstanceAtTheOrigin) {
    std::vector<std::string> life;
    // Set before the template is made and before anything is spawned. The log compared later
    // starts with a single "created", so only the spawned copy writes to it.
    ContentLife::journal = &life;
    orvo::LevelData level;
    level.SetID("L1");
    level.LevelController = engine::Template::Make<orvo::CustomLevelController>("House", [](engine::SceneObject& root) {
        root.transform().SetPosition(glm::vec3(5, 5, 5));  // the manager places it at the origin
        root.AddComponent<orvo::CustomLevelController>();
        root.AddComponent<ContentLife>();
    });
    auto* manager = engine::SceneObject::Create("Spawner")->AddComponent<orvo::LevelSpawnManager>();
    manager->Spawn(level);
    ASSERT_NE(manager->InstantiatedLevelController(), nullptr);
    EXPECT_EQ(manager->InstantiatedContent()->transform().position(), glm::vec3(0));
    manager->Despawn();
    EXPECT_EQ(life, (std::vector<std::string>{"created", "destroyed"}));  // at once, within the frame
    EXPECT_EQ(manager->InstantiatedLevelController(), nullptr);
    manager->Despawn();  // nothing up: nothing happens

    // The second call destroys the standing copy before it creates the next, which is why the log
    // ends "created", "destroyed", "created" and not with two creations in a row.
    manager->Spawn(level);
    manager->Spawn(level);  // never two at once
    EXPECT_EQ(life, (std::vector<std::string>{"created", "destroyed", "created", "destroyed", "created"}));
    ContentLife::journal = nullptr;
}

TEST_F(InGamePoolTest, ALevelWithoutContentSpawnsNothing) {
    orvo::LevelData level;
    auto* manager = engine::SceneObject::Create("Spawner")->AddComponent<orvo::LevelSpawnManager>();
    // Counted after the manager exists, so the comparison covers just what Spawn does. An
    // unchanged number rules out a stray empty object as well, which the null content alone would
    // not.
    const size_t before = engine::Object::LiveCount();
    manager->Spawn(level);
    EXPECT_EQ(manager->InstantiatedContent(), nullptr);
    EXPECT_EQ(engine::Object::LiveCount(), before);
}

// Content counts as spawned even when its root has no CustomLevelController. The manager warns
// with the names of the template and the level, but it still holds the object, so Despawn can
// remove it like any other content.
TEST_F(InGamePoolTest, ContentWhoseRootLacksTheControllerIsKeptAndReported) {
    orvo::LevelData level;
    level.SetID("odd");
    level.LevelController = engine::Template::Make("Plain", [](engine::SceneObject&) {});
    auto* manager = engine::SceneObject::Create("Spawner")->AddComponent<orvo::LevelSpawnManager>();
    engine::LogCapture log;
    manager->Spawn(level);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning,
                             "Level content 'Plain' of level 'odd' has no CustomLevelController at its root."));
    ASSERT_NE(manager->InstantiatedContent(), nullptr);
    // Fetched before Despawn, because afterwards the manager no longer gives access to the object.
    engine::SceneObject* content = manager->InstantiatedContent();
    manager->Despawn();
    EXPECT_FALSE(content->IsAlive());
}

}  // namespace
