// The registry: finding, creating and initialising systems on demand, re-entrant lookups, and the
// refusal of a second system of a class.
#include <gtest/gtest.h>

#include "backends/headless/HeadlessRuntime.h"
#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "framework/core/AppSystem.h"
#include "framework/core/DuplicateSystemError.h"
#include "framework/core/Orvo.h"
#include "framework/save/SaveSystem.h"
#include "framework/support/ProbeSystem.h"

namespace {

using orvo::Orvo;
using probe::Journal;
using Probe1 = probe::Probe<1>;
using Probe2 = probe::Probe<2>;

using OrvoTest = probe::SystemsTest;

// The first lookup finds, creates, registers and initialises in one call, so everything is checked
// straight after it. The lookups at the end must then return the same object: still one Probe1 in
// the world and still one run of its Initialize step.
TEST_F(OrvoTest, GetSystemCreatesOneNamedObjectAndInitialisesItFully) {
    Probe1* probe = Orvo::GetSystem<Probe1>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->sceneObject().name(), "Probe<1>");
    EXPECT_TRUE(probe->IsInitialized());
    EXPECT_TRUE(Orvo::IsRegistered(probe));
    EXPECT_EQ(probe->initializeCount, 1);
    // The defaults reached the store.
    EXPECT_EQ(Orvo::GetSystem<orvo::SaveSystem>()->Get<int>(Probe1::Key("Level")), 3);

    EXPECT_EQ(Orvo::GetSystem<Probe1>(), probe);
    EXPECT_EQ(engine::FindObjectsOfType<Probe1>().size(), 1u);
    EXPECT_EQ(probe->initializeCount, 1);
}

TEST_F(OrvoTest, ADestroyedSystemLeavesWhileTheRegistryLivesAndReadsAsAbsentAfterIt) {
    Probe1* first = Orvo::GetSystem<Probe1>();
    Orvo::GetSystem<Probe2>();
    // The count also includes whatever else these two lookups registered, so it serves only as a
    // base: it must fall by one after the destruction and come back to the same figure after the
    // next lookup.
    const size_t systems = Orvo::SystemCount();
    // Copied now because first must not be read once its object is destroyed. Identity is compared
    // by id, as the replacement could be allocated at the same address.
    const engine::ObjectId firstId = first->objectId();
    engine::DestroyImmediate(&first->sceneObject());
    EXPECT_EQ(Orvo::SystemCount(), systems - 1);

    Probe1* second = Orvo::GetSystem<Probe1>();
    ASSERT_NE(second, nullptr) << "a system that left is made again on the next ask";
    EXPECT_NE(second->objectId(), firstId);
    EXPECT_TRUE(Orvo::IsRegistered(second));
    EXPECT_EQ(Orvo::GetSystem<Probe1>(), second);
    EXPECT_EQ(Orvo::SystemCount(), systems);

    // Once the registry component is gone, a destroyed system keeps its entry and reads as null;
    // nothing makes a new one.
    engine::DestroyImmediate(&Orvo::Instance()->sceneObject());
    // Probe2 was registered while the registry component still existed, so this lookup returns
    // that system without needing the component.
    Probe2* other = Orvo::GetSystem<Probe2>();
    ASSERT_NE(other, nullptr);
    engine::DestroyImmediate(&other->sceneObject());
    EXPECT_EQ(Orvo::GetSystem<Probe2>(), nullptr);
    EXPECT_EQ(engine::FindObjectsOfType<Probe2>().size(), 0u);
    // Only the destroyed system reads as null. This one was registered before the component went
    // and is still alive, so its entry still answers.
    EXPECT_EQ(Orvo::GetSystem<Probe1>(), second);
    // Still absent once the frame's end has freed the destroyed system's memory.
    runtime().RunFrames(1);
    EXPECT_EQ(Orvo::GetSystem<Probe2>(), nullptr);
    EXPECT_EQ(engine::FindObjectsOfType<Probe2>().size(), 0u);
}

TEST_F(OrvoTest, EachContextHasItsOwnSystemOfAClass) {
    Probe1* mine = Orvo::GetSystem<Probe1>();
    Probe1* theirs = nullptr;
    {
        // The new runtime becomes the current context as it is constructed, so the same call now
        // yields another Probe1.
        engine::HeadlessRuntime beside({.dataFolder = dataFolder().string()});
        theirs = Orvo::GetSystem<Probe1>();
        ASSERT_NE(theirs, nullptr);
        EXPECT_NE(theirs, mine);
        EXPECT_EQ(Orvo::GetSystem<Probe1>(), theirs);
        // Makes the fixture's context current for the rest of the block. Declared after the second
        // runtime, it is undone first, while that runtime still exists.
        engine::Context::Scope back(runtime().context());
        EXPECT_EQ(Orvo::GetSystem<Probe1>(), mine);
    }
    // The other context and its system are gone; this one's entry is untouched.
    EXPECT_EQ(Orvo::GetSystem<Probe1>(), mine);
    EXPECT_TRUE(Orvo::IsRegistered(mine));
    EXPECT_EQ(engine::FindObjectsOfType<Probe1>().size(), 1u);
}

TEST_F(OrvoTest, SystemObjectsStayInTheActiveSceneAndTheSaveSystemIsNamedByItsLastSegment) {
    auto* store = Orvo::GetSystem<orvo::SaveSystem>();
    EXPECT_EQ(store->sceneObject().name(), "SaveSystem");
    // System objects live in the active scene, unlike the registry's own object, which sits in the
    // kept scene.
    EXPECT_EQ(store->sceneObject().scene(), engine::SceneManager::GetActiveScene());
}

TEST_F(OrvoTest, GetSystemInitialisesASceneComponentWhoseCreationHookHasNotRun) {
    Probe1* placed = nullptr;
    {
        // Outside a build the creation hook would initialise the component inside AddComponent.
        // Held back here, the component is uninitialised, so it is GetSystem that finds it in the
        // scene and runs Init. When the scope closes the hook runs too, and the count has to stay
        // at 1.
        engine::World::BuildScope build;  // creation hooks wait for the end of the build
        placed = engine::SceneObject::Create("Placed")->AddComponent<Probe1>();
        EXPECT_FALSE(placed->IsInitialized());
        EXPECT_EQ(Orvo::GetSystem<Probe1>(), placed);
        EXPECT_EQ(placed->initializeCount, 1);
    }
    // Its own creation hook found Init done.
    EXPECT_EQ(placed->initializeCount, 1);
    EXPECT_EQ(engine::FindObjectsOfType<Probe1>().size(), 1u);
}

// GetSystem has already run Init, so these are the second and third calls. The journal is checked
// as well as the counter, to show that the earlier SetDefaults step is not repeated either.
TEST_F(OrvoTest, InitTwiceRunsTheSequenceOnce) {
    Probe1* probe = Orvo::GetSystem<Probe1>();
    probe->Init();
    probe->Init();
    EXPECT_EQ(probe->initializeCount, 1);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Probe1.SetDefaults"), 1);
}

TEST_F(OrvoTest, ASystemAskingForItselfDuringInitGetsThePartlyInitialisedInstance) {
    Probe1* seenInDefaults = nullptr;
    // This runs while the outer GetSystem is still inside Init. Registration precedes the defaults
    // step, so the inner lookup finds the instance; with the order swapped it would find no entry
    // for a system already half made.
    Probe1::onSetDefaults = [&](Probe1&) { seenInDefaults = Orvo::GetSystem<Probe1>(); };
    Probe1* probe = Orvo::GetSystem<Probe1>();
    EXPECT_EQ(seenInDefaults, probe);
    EXPECT_EQ(engine::FindObjectsOfType<Probe1>().size(), 1u);
    EXPECT_EQ(probe->initializeCount, 1);
}

TEST_F(OrvoTest, TwoSystemsAskingForEachOtherDuringInitDoNotRecurse) {
    // Probe1 pulls Probe2 in while recording its defaults; Probe2 asks for Probe1 back, which is
    // registered but has not initialised yet.
    Probe2* seenFromOne = nullptr;
    Probe1* seenFromTwo = nullptr;
    // Stays -1 if Probe2 never asks or is handed null. The expected 0 therefore proves both that
    // Probe1 was returned and that its Initialize step had not run.
    int oneInitializedWhenAsked = -1;
    Probe1::onSetDefaults = [&](Probe1&) { seenFromOne = Orvo::GetSystem<Probe2>(); };
    Probe2::onInitialize = [&](Probe2&) {
        seenFromTwo = Orvo::GetSystem<Probe1>();
        oneInitializedWhenAsked = seenFromTwo ? seenFromTwo->initializeCount : -1;
    };
    // The chain is: Probe1 registers and records its defaults, which creates Probe2; Probe2
    // initialises and gets the registered Probe1 back with a count of 0; Probe2 finishes, and only
    // then does Probe1 initialise.
    Probe1* one = Orvo::GetSystem<Probe1>();
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(seenFromTwo, one);
    EXPECT_EQ(oneInitializedWhenAsked, 0);
    EXPECT_EQ(seenFromOne, Orvo::GetSystem<Probe2>());
    EXPECT_EQ(one->initializeCount, 1);
    EXPECT_EQ(seenFromOne->initializeCount, 1);
}

TEST_F(OrvoTest, ASecondSystemOfAClassIsRefusedAndTheFirstStaysRegistered) {
    Probe1* first = Orvo::GetSystem<Probe1>();
    // A value other than the default 3 shows who wrote the store last. If the refused system saved
    // itself on destruction, the 11 would be replaced.
    first->level = 11;
    first->Save();
    auto* holder = engine::SceneObject::Create("Second");
    // The exception leaves AddComponent, but the component stays attached to its object, which is
    // why GetComponent can still find it below.
    EXPECT_THROW(holder->AddComponent<Probe1>(), orvo::DuplicateSystemError);
    EXPECT_EQ(Orvo::GetSystem<Probe1>(), first);

    Probe1* second = holder->GetComponent<Probe1>();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->initializeCount, 0);  // the steps after registration did not run
    // Destroying the refused one neither unregisters the first nor stores its own values.
    engine::DestroyImmediate(holder);
    EXPECT_EQ(Orvo::GetSystem<Probe1>(), first);
    EXPECT_EQ(Orvo::GetSystem<orvo::SaveSystem>()->Get<int>(Probe1::Key("Level")), 11);
}

TEST_F(OrvoTest, TheDuplicateFailureReachesTheSceneLoadThatTriggeredIt) {
    // A's component is added first and registers; B's is refused. The exception passes out through
    // the scene's build function and LoadScene, and A's system remains usable afterwards.
    engine::SceneManager::AddToBuild("scenes/Twice", [](engine::Scene) {
        engine::SceneObject::Create("A")->AddComponent<Probe1>();
        engine::SceneObject::Create("B")->AddComponent<Probe1>();
    });
    EXPECT_THROW(engine::SceneManager::LoadScene("scenes/Twice"), orvo::DuplicateSystemError);
    Probe1* registered = Orvo::GetSystem<Probe1>();
    ASSERT_NE(registered, nullptr);
    EXPECT_EQ(registered->sceneObject().name(), "A");
}

TEST_F(OrvoTest, RegisteringASystemBringsTheRegistryComponentUp) {
    EXPECT_FALSE(Orvo::HasInstance());
    Orvo::GetSystem<Probe1>();
    EXPECT_TRUE(Orvo::HasInstance());
    EXPECT_EQ(Orvo::Instance()->sceneObject().name(), "Orvo");
    EXPECT_EQ(Orvo::Instance()->sceneObject().scene(), engine::SceneManager::KeptScene());
}

TEST_F(OrvoTest, StartUpCreatesTheApplicationAndSaveSystemsBeforeOthersWhateverTheSceneOrder) {
    std::vector<std::string> upBeforeProbe;
    // Runs inside Probe1's Initialize step and records which of the two systems are registered by
    // then. The order in the list is that of these two checks, not the order of registration.
    Probe1::onInitialize = [&](Probe1&) {
        if (Orvo::IsRegistered(engine::FindObjectOfType<orvo::AppSystem>())) upBeforeProbe.push_back("app");
        if (Orvo::IsRegistered(engine::FindObjectOfType<orvo::SaveSystem>())) upBeforeProbe.push_back("save");
    };
    // The probe comes first and the application system last, so initialising in plain scene order
    // would leave the list empty.
    engine::SceneManager::AddToBuild("scenes/Boot", [](engine::Scene) {
        engine::SceneObject::Create("Probe")->AddComponent<Probe1>();
        engine::SceneObject::Create("Save")->AddComponent<orvo::SaveSystem>();
        engine::SceneObject::Create("App")->AddComponent<orvo::AppSystem>();
    });
    engine::SceneManager::LoadScene("scenes/Boot");
    EXPECT_EQ(upBeforeProbe, (std::vector<std::string>{"app", "save"}));
    // The scene's own components became the systems; none was made on the side.
    EXPECT_EQ(Orvo::GetSystem<orvo::AppSystem>()->sceneObject().name(), "App");
    EXPECT_EQ(Orvo::GetSystem<orvo::SaveSystem>()->sceneObject().name(), "Save");
    EXPECT_EQ(engine::FindObjectsOfType<orvo::SaveSystem>().size(), 1u);
}

}  // namespace
