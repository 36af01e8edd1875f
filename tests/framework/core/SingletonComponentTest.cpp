// The registry component as a singleton: made on demand, one instance only, and gone for good
// once destroyed or once the application quits.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "framework/core/Orvo.h"
#include "framework/core/SingletonComponent.h"
#include "support/WorldTest.h"

namespace {

using orvo::Orvo;
using SingletonComponentTest = testing_support::WorldTest;

// Follows the one Orvo component through its life: Instance makes it or takes the one already
// placed, refuses a second, and returns null once it has been destroyed or the application has
// quit. Instance itself creates the object when none exists, so the state is read through
// HasInstance and IsInitialized, which leave it as it is. The gone state lasts until NewProcess
// begins afresh.
TEST_F(SingletonComponentTest, InstanceMakesOneObjectKeptAcrossScenes) {
    EXPECT_FALSE(Orvo::HasInstance());
    Orvo* instance = Orvo::Instance();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->sceneObject().name(), "Orvo");
    EXPECT_EQ(instance->sceneObject().scene(), engine::SceneManager::KeptScene());
    EXPECT_TRUE(Orvo::HasInstance());
    EXPECT_TRUE(Orvo::IsInitialized());
    EXPECT_EQ(Orvo::Instance(), instance);
    EXPECT_EQ(engine::FindObjectsOfType<Orvo>().size(), 1u);
}

TEST_F(SingletonComponentTest, InstanceTakesTheComponentAlreadyInTheScene) {
    // Placed before the first Instance call, so that call has to find this component instead of
    // making its own object.
    Orvo* placed = engine::SceneObject::Create("Registry")->AddComponent<Orvo>();
    EXPECT_EQ(Orvo::Instance(), placed);
    EXPECT_EQ(engine::FindObjectsOfType<Orvo>().size(), 1u);
}

TEST_F(SingletonComponentTest, ASecondComponentIsRefusedAndDestroyedAtOnce) {
    Orvo* first = Orvo::Instance();
    engine::LogCapture log;
    auto* holder = engine::SceneObject::Create("Another");
    holder->AddComponent<Orvo>();
    EXPECT_TRUE(
        log.Contains(engine::LogType::Error, "Another instance of 'orvo.Orvo' already exists! Destroying self..."));
    // No frame has run since AddComponent, so the refused component is already gone when the call
    // returns. Its holder stays, since it can still be queried here.
    EXPECT_EQ(holder->GetComponent<Orvo>(), nullptr);
    // The refused one leaves the live instance untouched.
    EXPECT_EQ(Orvo::Instance(), first);
    EXPECT_TRUE(Orvo::HasInstance());
    EXPECT_TRUE(Orvo::IsInitialized());
}

TEST_F(SingletonComponentTest, AfterTheInstanceIsDestroyedItStaysGone) {
    Orvo* instance = Orvo::Instance();
    engine::DestroyImmediate(&instance->sceneObject());
    EXPECT_FALSE(Orvo::HasInstance());
    EXPECT_FALSE(Orvo::IsInitialized());

    // The capture begins after the destruction, so the warning must come from the Instance call
    // below.
    engine::LogCapture log;
    EXPECT_EQ(Orvo::Instance(), nullptr);
    EXPECT_TRUE(
        log.Contains(engine::LogType::Warning, "Singleton Instance 'orvo.Orvo' already destroyed. Returning null."));
    // A new component does not bring the framework back.
    engine::SceneObject::Create("Late")->AddComponent<Orvo>();
    EXPECT_FALSE(Orvo::HasInstance());
}

TEST_F(SingletonComponentTest, QuittingShutsTheInstanceDown) {
    Orvo::Instance();
    engine::World::Get().SendApplicationQuit();
    EXPECT_FALSE(Orvo::HasInstance());
    EXPECT_FALSE(Orvo::IsInitialized());
    EXPECT_EQ(Orvo::Instance(), nullptr);
}

TEST_F(SingletonComponentTest, AFreshWorldForgetsTheShutdown) {
    Orvo::Instance();
    engine::World::Get().SendApplicationQuit();
    // Without this step the quit would still hold and Instance would return null, as in the test
    // above.
    NewProcess();
    EXPECT_NE(Orvo::Instance(), nullptr);
    EXPECT_TRUE(Orvo::HasInstance());
}

}  // namespace
