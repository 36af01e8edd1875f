// Component references: the chained load that yields a template's component, validation,
// releasing the chain with the template, live instances, and loads through the system.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>

#include "engine/addressables/Addressables.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "framework/content/AddressablesSystem.h"
#include "framework/content/AssetReferenceMaterial.h"
#include "framework/content/ComponentReference.h"
#include "framework/core/Orvo.h"
#include "support/WorldTest.h"

namespace {

using engine::Addressables;
using engine::AsyncOperationStatus;
using engine::LogType;
using engine::SceneObject;
using orvo::ComponentReference;

// Loads templates through ComponentReference and checks that it hands out the wanted component,
// refuses wrong input and gives back what it took. Door, the derived WideDoor and the unrelated
// Window supply matching and mismatching types, and SetUp registers a template for Door and one
// for Window. A typical test makes a reference, starts a load or an instance, runs one frame to
// finish it and then releases it. Addressables keeps the operations across references, so a count
// of zero after the release shows that the whole chain is gone.
struct Door : engine::Component {
    // Static, so it is shared by all doors and survives from test to test; SetUp sets it back to
    // 0. It counts OnCreate calls, not constructed objects.
    static inline int created = 0;
    // The default differs from the 3 set by the template's builder, so reading 3 proves that the
    // component came from the template.
    int width = 0;
    void OnCreate() override { ++created; }
};
// Inherits OnCreate, so a created WideDoor would raise the same counter.
struct WideDoor : Door {};
struct Window : engine::Component {};

engine::Template DoorTemplate() {
    return engine::Template::Make<Door>("Door", [](SceneObject& root) { root.AddComponent<Door>()->width = 3; });
}

class ComponentReferenceTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Door::created = 0;
        Addressables::RegisterTemplate("templates/door", DoorTemplate());
        // Holds no Door, which makes it the template for the case where the load works but the
        // component is absent.
        Addressables::RegisterTemplate(
            "templates/window",
            engine::Template::Make<Window>("Window", [](SceneObject& root) { root.AddComponent<Window>(); }));
        Addressables::RegisterAsset<engine::Material>("materials/wall",
                                                      [] { return std::make_shared<engine::Material>("wall"); });
    }
};

TEST_F(ComponentReferenceTest, LoadingYieldsTheComponentOfTheTemplatesCopy) {
    ComponentReference<Door> door("templates/door");
    auto handle = door.LoadAssetAsync();
    EXPECT_FALSE(handle.IsDone());
    EXPECT_TRUE(door.IsValid()) << "the reference holds the template's load";
    runtime().RunFrames(1);
    ASSERT_TRUE(handle.Succeeded());
    std::shared_ptr<Door> component = handle.Result();
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->width, 3);
    EXPECT_FALSE(component->sceneObject().activeSelf()) << "the template's inactive copy";
    // The copy is inactive, so its components exist with their values set but OnCreate has not
    // run. Code that loads a component this way must not count on OnCreate.
    EXPECT_EQ(Door::created, 0);
    EXPECT_EQ(handle.OperationException(), "");

    // One call on the reference releases the chained handle as well, so the caller must not
    // release that handle separately.
    door.ReleaseAsset();
    EXPECT_FALSE(handle.IsValid());
    EXPECT_FALSE(door.IsValid());
    EXPECT_EQ(Addressables::OperationCount(), 0u) << "the chain, its look-up and the template's load";
    // The shared pointer in component is still held, so no operation is left and yet the copy
    // cannot be unloaded. Ownership of the result outlives the handle.
    EXPECT_EQ(Addressables::UnloadUnusedAssets(), 0u) << "the component shared out keeps the copy";
    // Taken before the reset because the raw pointer is needed for it. The Ref does not keep the
    // door alive, so it can show afterwards that the copy is gone.
    engine::Ref<Door> ref(component.get());
    component.reset();
    EXPECT_EQ(Addressables::UnloadUnusedAssets(), 1u);
    EXPECT_FALSE(ref);
}

TEST_F(ComponentReferenceTest, ATemplateWithoutTheComponentYieldsNoneWithoutAnError) {
    ComponentReference<Door> wrong("templates/window");
    auto handle = wrong.LoadAssetAsync();
    runtime().RunFrames(1);
    // Success only says that the template was loaded; a caller also has to check the result for
    // null.
    EXPECT_TRUE(handle.Succeeded());
    EXPECT_EQ(handle.Result(), nullptr);
    EXPECT_EQ(handle.OperationException(), "");
    wrong.ReleaseAsset();
    EXPECT_EQ(Addressables::OperationCount(), 0u);
}

TEST_F(ComponentReferenceTest, AMissingTemplateFailsTheChain) {
    engine::LogCapture log;
    ComponentReference<Door> missing("templates/none");
    auto handle = missing.LoadAssetAsync();
    runtime().RunFrames(1);
    EXPECT_EQ(handle.Status(), AsyncOperationStatus::Failed);
    // The message names the template's type and key, so the error of the first link is passed on
    // unchanged to the handle the caller holds.
    EXPECT_EQ(handle.OperationException(),
              "No asset of type engine.SceneObject is registered under the key 'templates/none'.");
    // A failed load still occupies operations and has to be released like a successful one.
    missing.ReleaseAsset();
    EXPECT_EQ(Addressables::OperationCount(), 0u);
    EXPECT_EQ(log.Count(LogType::Warning), 0);
}

TEST_F(ComponentReferenceTest, ASecondLoadWhileHeldFails) {
    engine::LogCapture log;
    ComponentReference<Door> door("templates/door");
    auto first = door.LoadAssetAsync();
    auto second = door.LoadAssetAsync();
    // Read before any frame has run: the refusal is settled inside the call, while the first load
    // goes on undisturbed.
    EXPECT_EQ(second.Status(), AsyncOperationStatus::Failed);
    EXPECT_TRUE(log.Contains(
        LogType::Error, "The asset reference 'templates/door' is loaded already; release it before loading it again."));
    runtime().RunFrames(1);
    EXPECT_TRUE(first.Succeeded());
    // The failed handle was never taken over by the reference, so it needs its own release;
    // ReleaseAsset then covers only the first load.
    Addressables::Release(second);
    door.ReleaseAsset();
    EXPECT_EQ(Addressables::OperationCount(), 0u);
}

TEST_F(ComponentReferenceTest, ValidatesOnlyTemplatesThatCarryTheComponent) {
    ComponentReference<Door> door("templates/door");
    // Loaded directly through Addressables, so door itself holds nothing and both handles are
    // released by hand at the end.
    auto handle = Addressables::LoadAssetAsync<SceneObject>("templates/door");
    auto window = Addressables::LoadAssetAsync<SceneObject>("templates/window");
    runtime().RunFrames(1);
    engine::Template doorTemplate = DoorTemplate();
    // The table below stores a pointer to this template, so it has to live until the loop has
    // finished.
    engine::Template wide =
        engine::Template::Make<WideDoor>("Wide", [](SceneObject& r) { r.AddComponent<WideDoor>(); });
    struct Case {
        const char* name;
        std::any asset;
        bool valid;
    };
    // std::any matches the stored type exactly, so each row tries a different form: shared copy,
    // object pointer, template by value, template pointer. The cast in the WideDoor row makes the
    // stored type a pointer to const. That row is valid because a WideDoor is a Door, and the null
    // row shows that the right type without an object is not enough.
    const Case cases[] = {
        {"copy with the component", handle.Result(), true},
        {"copy without it", window.Result(), false},
        {"object pointer", handle.Result().get(), true},
        {"template", doorTemplate, true},
        {"template of a derived component", &static_cast<const engine::Template&>(wide), true},
        {"template of another", engine::Template::Make<Window>("W", [](SceneObject&) {}), false},
        {"a material", std::make_shared<engine::Material>(), false},
        {"null copy", std::shared_ptr<SceneObject>(), false},
    };
    for (const Case& c : cases) EXPECT_EQ(door.ValidateAsset(c.asset), c.valid) << c.name;
    EXPECT_FALSE(door.ValidateAsset(std::string_view("templates/door"))) << "a path never validates";
    Addressables::Release(handle);
    Addressables::Release(window);
}

TEST_F(ComponentReferenceTest, InstancesAreLiveAndReleaseInstanceDestroysThem) {
    ComponentReference<Door> door("templates/door");
    auto* parent = SceneObject::Create("Wall");
    auto handle = door.InstantiateAsync(&parent->transform());
    runtime().RunFrames(1);
    ASSERT_TRUE(handle.Succeeded());
    // A Ref and not a shared pointer: the instance belongs to the scene, and the Ref turns false
    // once the instance is destroyed.
    engine::Ref<Door> instance = handle.Result();
    ASSERT_TRUE(instance);
    EXPECT_TRUE(instance->isActiveAndEnabled());
    // Here OnCreate has run, in contrast to the plain load, where the counter stays at 0.
    EXPECT_EQ(Door::created, 1);
    EXPECT_EQ(instance->transform().parent(), &parent->transform());

    door.ReleaseInstance(handle);
    // The frame lets the destruction take effect before the Ref is tested.
    runtime().RunFrames(1);
    EXPECT_FALSE(instance);
    EXPECT_EQ(Addressables::OperationCount(), 0u);
    EXPECT_EQ(Addressables::ReferenceCount("templates/door"), 0);

    // A failed instance releases its own part; the handle is the caller's.
    engine::LogCapture log;
    ComponentReference<Door> missing("templates/none");
    auto failed = missing.InstantiateAsync();
    runtime().RunFrames(1);
    EXPECT_EQ(failed.Status(), AsyncOperationStatus::Failed);
    // Releasing a failed instance must bring the count to zero without a warning, although there
    // is no object to destroy.
    missing.ReleaseInstance(failed);
    EXPECT_EQ(Addressables::OperationCount(), 0u);
    EXPECT_EQ(log.Count(LogType::Warning), 0);
}

TEST_F(ComponentReferenceTest, LoadsThroughTheSystemAreHeldAndReleasedWithTheTemplate) {
    auto* system = orvo::Orvo::GetSystem<orvo::AddressablesSystem>();
    auto door = std::make_shared<ComponentReference<Door>>("templates/door");
    auto wall = std::make_shared<orvo::AssetReferenceMaterial>("materials/wall");
    std::shared_ptr<Door> received;
    // Starts out non-null, so finding null later proves that the callback ran and handed over
    // nothing.
    std::shared_ptr<WideDoor> asDerived = std::make_shared<WideDoor>();
    system->LoadAssetAsync<ComponentReference<Door>, Door>(door,
                                                           [&](std::shared_ptr<Door> d) { received = std::move(d); });
    // A second reference object with the same key. Loads are held per reference, not per key, so
    // it does not collide with door and is counted separately.
    system->LoadAssetAsync<ComponentReference<Door>, WideDoor>(
        std::make_shared<ComponentReference<Door>>("templates/door"),
        [&](std::shared_ptr<WideDoor> d) { asDerived = std::move(d); });
    // An empty callback is accepted; the load is still held for the later release.
    system->LoadAssetAsync<orvo::AssetReferenceMaterial, engine::Material>(wall, {});
    runtime().RunFrames(1);
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(received->width, 3);
    EXPECT_EQ(asDerived, nullptr) << "a Door that is not a WideDoor is handed over as none";
    using DoorHolder = orvo::AssetReferanceAsyncOperationHandleDictionaryHolder<ComponentReference<Door>>;
    // The holder exists once for each reference type, so the two door references count here and
    // the material does not.
    EXPECT_EQ(DoorHolder::Instance().Count(), 2u);
    // The shared pointer would keep the template's copy loaded beyond the releases, and the
    // IsLoaded check at the end would fail.
    received.reset();

    engine::LogCapture log;
    system->ReleaseLoadedTargetAsset(door);
    EXPECT_FALSE(door->IsValid());
    EXPECT_EQ(DoorHolder::Instance().Count(), 1u);
    // Door has already left the holder, so this releases the other door reference and the
    // material, and the empty log confirms that door is not released again.
    system->ReleaseAllLoadedAssets();
    EXPECT_EQ(Addressables::OperationCount(), 0u);
    EXPECT_TRUE(log.Entries().empty()) << "nothing released twice";
    runtime().RunFrames(1);
    EXPECT_FALSE(Addressables::IsLoaded("templates/door"));
    EXPECT_FALSE(Addressables::IsLoaded("materials/wall"));
}

}  // namespace
