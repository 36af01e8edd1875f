// Asset loads through the addressables system: by reference and by keys, from and of locations,
// progress, the holders and the in-flight list, single and total release, and stopped loads.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/addressables/Addressables.h"
#include "engine/addressables/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/routine/Scheduler.h"
#include "engine/scene/SceneObject.h"
#include "framework/content/AddressablesSystem.h"
#include "framework/content/AssetReferenceAtlas.h"
#include "framework/content/AssetReferenceMaterial.h"
#include "framework/core/Orvo.h"
#include "support/WorldTest.h"

namespace {

using engine::Addressables;
using engine::LogType;
using engine::Material;
using engine::MergeMode;
using orvo::AddressablesAssetManager;
using orvo::AddressablesSystem;
using orvo::AssetReferenceAtlas;
using orvo::AssetReferenceMaterial;
using Keys = std::vector<std::string>;
using MaterialList = std::optional<AddressablesSystem::AssetList<Material>>;
using MaterialHolder = orvo::AssetReferanceAsyncOperationHandleDictionaryHolder<AssetReferenceMaterial>;
using KeysHolder = orvo::ListAssetReferanceAsyncOperationHandleDictionaryHolder<Keys>;

// Follows addressables loads from the call to their release, stepping the runtime frame by frame
// and checking the callbacks, the engine's reference counts and the framework's own bookkeeping. A
// load sits in the list of current operations while it runs; on completion its handle moves to a
// holder made for the class of its reference or key collection, and it stays there until it is
// released. Holders identify an entry by the shared object passed in, so tests keep those pointers
// for later releases. The fixture registers three materials that need three frames each and one
// atlas.
class AddressablesAssetManagerTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // All three materials carry the label "house", so this one key stands for three assets.
        // The lambda copies the name pointer, which stays valid because it points to a string
        // literal.
        for (const char* name : {"wall", "floor", "roof"})
            Addressables::RegisterAsset<Material>(std::string("materials/") + name,
                                                  [name] { return std::make_shared<Material>(name); },
                                                  {.labels = {"house"}, .loadFrames = 3});
        Addressables::RegisterAsset<engine::SpriteAtlas>("atlases/icons", [] {
            return std::make_shared<engine::SpriteAtlas>("icons", std::vector<std::string>{"star"});
        });
        system = orvo::Orvo::GetSystem<AddressablesSystem>();
    }
    // Counts the engine's unused-asset unloadings.
    int CountUnloadings() {
        // The releaser frees nothing and reports 0; it serves purely as a counter. It is a
        // separate call and not part of SetUp, so the test that needs the count decides when it
        // starts.
        engine::Resources::AddUnusedReleaser([this] {
            ++unloadings;
            return size_t{0};
        });
        return unloadings;
    }
    AddressablesSystem* system = nullptr;
    int unloadings = 0;
};

TEST_F(AddressablesAssetManagerTest, TheSystemRegistersLikeAnyAndWaitsToBeCalled) {
    EXPECT_EQ(system->sceneObject().name(), "AddressablesSystem");
    EXPECT_EQ(AddressablesSystem::ExecutionOrder, 0);
    // Two idle frames show that the system starts no load by itself: no operations in flight, no
    // holders registered and no engine operation open.
    runtime().RunFrames(2);
    EXPECT_TRUE(AddressablesAssetManager::CurrentOperations().empty());
    EXPECT_TRUE(AddressablesAssetManager::OperationHolderDictionaryListAssetReferance().empty());
    EXPECT_EQ(Addressables::OperationCount(), 0u);
}

TEST_F(AddressablesAssetManagerTest, ALoadByReferenceReportsProgressThenIsHeldUnderTheReference) {
    auto wall = std::make_shared<AssetReferenceMaterial>("materials/wall");
    std::vector<float> progress;
    std::vector<std::string> calls;
    system->LoadAssetAsync<AssetReferenceMaterial, Material>(
        wall, [&](const std::shared_ptr<Material>& m) { calls.push_back(m ? m->name() : "none"); },
        [&](float p) { progress.push_back(p); });
    ASSERT_EQ(AddressablesAssetManager::CurrentOperations().size(), 1u) << "in flight from the call on";
    // The listed handle equals the one the reference keeps, so the load was started through the
    // reference itself.
    EXPECT_TRUE(AddressablesAssetManager::CurrentOperations().front() == wall->OperationHandle());

    runtime().RunFrames(2);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(MaterialHolder::HasInstance()) << "a holder is made when the first load completes";
    runtime().RunFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"wall"}));
    // A three-frame load reports 0, 1/3 and 2/3. A final 1 is not reported, as the completion
    // callback takes its place on the third frame.
    EXPECT_EQ(progress, (std::vector<float>{0.0f, 1.0f / 3, 2.0f / 3})) << "once per frame while it ran";
    EXPECT_TRUE(AddressablesAssetManager::CurrentOperations().empty());
    ASSERT_TRUE(MaterialHolder::HasInstance());
    EXPECT_TRUE(MaterialHolder::Instance().Holds(wall));
    // Three views of one load have to agree: the holder's entry, the reference's own handle and
    // the static list of holders.
    EXPECT_TRUE(MaterialHolder::Instance().HandleOf(wall) == wall->OperationHandle());
    const auto& holders = AddressablesAssetManager::OperationHolderDictionaryListAssetReferance();
    ASSERT_EQ(holders.size(), 1u);
    EXPECT_EQ(holders.front(), &MaterialHolder::Instance());
}

TEST_F(AddressablesAssetManagerTest, AMissingKeyIsHeldAndCalledBackWithNothing) {
    engine::LogCapture log;
    auto missing = std::make_shared<AssetReferenceMaterial>("materials/none");
    int calls = 0;
    // Starts as a real material, so the null found later proves that the callback passed null and
    // did not merely leave the variable alone.
    std::shared_ptr<Material> received = std::make_shared<Material>();
    system->LoadAssetAsync<AssetReferenceMaterial, Material>(missing, [&](std::shared_ptr<Material> m) {
        ++calls;
        received = std::move(m);
    });
    // One frame is enough, as a key that is not registered has nothing to wait for.
    runtime().RunFrames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(received, nullptr);
    EXPECT_TRUE(
        log.Contains(LogType::Error, "No asset of type engine.Material is registered under the key 'materials/none'."));
    EXPECT_TRUE(AddressablesAssetManager::CurrentOperations().empty());
    EXPECT_TRUE(MaterialHolder::Instance().Holds(missing)) << "a failed load is held like any other";

    // A failed load still owns an open operation, so the caller has to release it like a
    // successful one. Afterwards no operation is left, and the release logs no warning.
    system->ReleaseLoadedTargetAsset(missing);
    EXPECT_FALSE(MaterialHolder::Instance().Holds(missing));
    EXPECT_EQ(Addressables::OperationCount(), 0u);
    EXPECT_EQ(log.Count(LogType::Warning), 0);
}

TEST_F(AddressablesAssetManagerTest, LoadsByKeysFromLocationsAndOfLocationsAreHeldUnderTheirCollection) {
    auto keys = std::make_shared<Keys>(Keys{"house"});
    // The label matches three materials and the second key one atlas. A union would give four
    // locations, but the type filter in the request keeps the three materials.
    auto locationKeys = std::make_shared<Keys>(Keys{"house", "atlases/icons"});
    MaterialList byKeys;
    std::optional<AddressablesSystem::Locations> locations;
    system->LoadAssetAsync<Keys, Material>(
        keys, [&](MaterialList list) { byKeys = std::move(list); }, MergeMode::UseFirst);
    system->LoadResourceLocationsAsync<Keys>(
        locationKeys, [&](auto found) { locations = found; }, MergeMode::Union, std::type_index(typeid(Material)));
    // The keyed load waits for its materials, which take three frames, and the look-up of
    // locations ends within the same time.
    runtime().RunFrames(3);
    ASSERT_TRUE(byKeys.has_value());
    ASSERT_EQ(byKeys->size(), 3u);
    // The list follows the order of registration, wall, floor, roof, so index 2 is the roof.
    EXPECT_EQ((*byKeys)[2]->name(), "roof");
    ASSERT_TRUE(locations.has_value());
    ASSERT_EQ(locations->size(), 3u) << "the atlas is filtered out";

    // This copy is both the input of the next load and the object it is held under, so it has to
    // be a shared pointer that the test keeps.
    auto fromLocations = std::make_shared<AddressablesSystem::Locations>(*locations);
    MaterialList loaded;
    system->LoadAssetsFromLocationsAsync<AddressablesSystem::Locations, Material>(
        fromLocations, [&](MaterialList list) { loaded = std::move(list); });
    runtime().RunFrames(1);
    ASSERT_TRUE(loaded.has_value()) << "cached already: one frame";
    EXPECT_EQ(loaded->size(), 3u);

    // Two entries in one holder: the material load and the location look-up were both started with
    // a collection of type Keys.
    EXPECT_EQ(KeysHolder::Instance().Count(), 2u);
    using LocationsHolder = orvo::ListAssetReferanceAsyncOperationHandleDictionaryHolder<AddressablesSystem::Locations>;
    EXPECT_TRUE(LocationsHolder::Instance().Holds(fromLocations));
    EXPECT_EQ(AddressablesAssetManager::OperationHolderDictionaryListIEnumarable().size(), 2u)
        << "one holder per class of collection, registered once";
    // Two loads count on the wall, the one by keys and the one from locations. Looking up
    // locations loads no asset and adds nothing.
    EXPECT_EQ(Addressables::ReferenceCount("materials/wall"), 2);

    // Releases the entry of this collection alone. The count drops from 2 to 1, because the load
    // from locations still uses the same materials.
    system->ReleaseLoadedTargetAssets(keys);
    EXPECT_FALSE(KeysHolder::Instance().Holds(keys));
    EXPECT_TRUE(KeysHolder::Instance().Holds(locationKeys));
    EXPECT_EQ(Addressables::ReferenceCount("materials/wall"), 1);
}

TEST_F(AddressablesAssetManagerTest, AFailedListCallsBackWithNone) {
    auto keys = std::make_shared<Keys>(Keys{"nothing"});
    bool called = false;
    // Starts as an engaged but empty list, so that "no list at all" can be told from "a list
    // without elements".
    MaterialList received = MaterialList::value_type{};
    system->LoadAssetAsync<Keys, Material>(
        keys,
        [&](MaterialList list) {
            called = true;
            received = std::move(list);
        },
        MergeMode::Union);
    runtime().RunFrames(1);
    EXPECT_TRUE(called);
    EXPECT_FALSE(received.has_value());
    // Like a missing single asset, a failed list stays held until somebody releases it.
    EXPECT_TRUE(KeysHolder::Instance().Holds(keys));
}

TEST_F(AddressablesAssetManagerTest, ReleasingOneReferenceLeavesTheOthersOfItsClassHeld) {
    auto wall = std::make_shared<AssetReferenceMaterial>("materials/wall");
    auto floor = std::make_shared<AssetReferenceMaterial>("materials/floor");
    // An empty callback is accepted; the load is held all the same.
    system->LoadAssetAsync<AssetReferenceMaterial, Material>(wall, {});
    system->LoadAssetAsync<AssetReferenceMaterial, Material>(floor, {});
    runtime().RunFrames(3);
    ASSERT_EQ(MaterialHolder::Instance().Count(), 2u);

    engine::LogCapture log;
    system->ReleaseLoadedTargetAsset(wall);
    // Releasing goes through the reference, so its own handle becomes invalid too and the engine's
    // count for the wall returns to 0.
    EXPECT_FALSE(wall->IsValid()) << "released through the reference itself";
    EXPECT_EQ(Addressables::ReferenceCount("materials/wall"), 0);
    EXPECT_TRUE(MaterialHolder::Instance().Holds(floor));
    EXPECT_TRUE(floor->IsValid());
    EXPECT_EQ(Addressables::ReferenceCount("materials/floor"), 1);

    // Whatever is not held is released silently: the same reference again, another reference,
    // a collection never loaded, a class that never had a holder.
    system->ReleaseLoadedTargetAsset(wall);
    // A new object with the same key as the held floor. It does not match, since entries go by the
    // object and not by its key, and so the floor stays loaded.
    system->ReleaseLoadedTargetAsset(std::make_shared<AssetReferenceMaterial>("materials/floor"));
    system->ReleaseLoadedTargetAssets(std::make_shared<Keys>(Keys{"house"}));
    system->ReleaseLoadedTargetAsset(std::make_shared<AssetReferenceAtlas>("atlases/icons"));
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(MaterialHolder::Instance().Count(), 1u);
    // Asking for the release of a class without a holder must not create one as a side effect.
    EXPECT_FALSE(orvo::AssetReferanceAsyncOperationHandleDictionaryHolder<AssetReferenceAtlas>::HasInstance());
}

TEST_F(AddressablesAssetManagerTest, LocationsOfAReferenceAreHeldUnderItAndReleasedWithoutComplaint) {
    auto icons = std::make_shared<AssetReferenceAtlas>("atlases/icons");
    std::optional<AddressablesSystem::Locations> found;
    // The last argument, nullopt, means no filter by type, so the location comes back with
    // whatever type the atlas was registered as.
    system->LoadResourceLocationsAsync<AssetReferenceAtlas>(
        icons, [&](auto l) { found = l; }, std::nullopt);
    runtime().RunFrames(1);
    ASSERT_TRUE(found.has_value());
    ASSERT_EQ(found->size(), 1u);
    EXPECT_TRUE(found->front().Is<engine::SpriteAtlas>());
    using AtlasHolder = orvo::AssetReferanceAsyncOperationHandleDictionaryHolder<AssetReferenceAtlas>;
    EXPECT_TRUE(AtlasHolder::Instance().Holds(icons));
    // The look-up has a handle of its own, held under the reference but not stored in it. A
    // release that relied on the reference's handle would miss it.
    EXPECT_FALSE(icons->IsValid()) << "the reference itself loaded nothing";

    engine::LogCapture log;
    system->ReleaseLoadedTargetAsset(icons);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(Addressables::OperationCount(), 0u) << "the locations' handle is released, not left behind";
}

TEST_F(AddressablesAssetManagerTest, ReleaseAllTwice) {
    auto wall = std::make_shared<AssetReferenceMaterial>("materials/wall");
    auto icons = std::make_shared<AssetReferenceAtlas>("atlases/icons");
    auto keys = std::make_shared<Keys>(Keys{"house"});
    system->LoadAssetAsync<AssetReferenceMaterial, Material>(wall, {});
    system->LoadAssetAsync<AssetReferenceAtlas, engine::SpriteAtlas>(icons, {});
    // Three loads in two families: two kinds of reference, and one collection of keys that shares
    // the wall material with the first load.
    system->LoadAssetAsync<Keys, Material>(keys, {}, MergeMode::UseFirst);
    runtime().RunFrames(3);
    // Added after the loads have finished and before the first release, so the count below covers
    // the release calls alone.
    CountUnloadings();
    engine::LogCapture log;

    system->ReleaseAllLoadedAssets();
    EXPECT_FALSE(wall->IsValid());
    EXPECT_FALSE(icons->IsValid());
    // Handles are let go at the call itself, and the reference counts fall to 0 with them.
    EXPECT_EQ(Addressables::OperationCount(), 0u);
    EXPECT_EQ(Addressables::ReferenceCount("materials/wall"), 0);
    // The holder objects remain registered but empty, one for materials and one for atlases, so
    // later loads can use them again.
    EXPECT_EQ(AddressablesAssetManager::OperationHolderDictionaryListAssetReferance().size(), 2u) << "holders stay";
    EXPECT_EQ(AddressablesAssetManager::OperationHolderDictionaryListIEnumarable().size(), 1u);
    for (auto* holder : AddressablesAssetManager::OperationHolderDictionaryListAssetReferance())
        EXPECT_EQ(holder->Count(), 0u);
    EXPECT_EQ(KeysHolder::Instance().Count(), 0u);
    EXPECT_EQ(unloadings, 0);
    // The asset is still in memory although nothing refers to it. Unloading is a second step that
    // comes with the next frame, so being unreferenced is not the same as being unloaded.
    EXPECT_TRUE(Addressables::IsLoaded("materials/wall"));
    runtime().RunFrames(1);
    EXPECT_EQ(unloadings, 1) << "the engine unloads one frame later";
    EXPECT_FALSE(Addressables::IsLoaded("materials/wall"));
    EXPECT_FALSE(Addressables::IsLoaded("atlases/icons"));

    // With nothing held, the call still schedules an unloading. The counter stays at 1 until the
    // frame has run and then reaches 2.
    system->ReleaseAllLoadedAssets();
    EXPECT_EQ(unloadings, 1);
    runtime().RunFrames(1);
    EXPECT_EQ(unloadings, 2) << "the second releases nothing but still unloads";
    EXPECT_TRUE(log.Entries().empty()) << "no handle is released twice";

    // The holders work on after a release-all.
    system->LoadAssetAsync<AssetReferenceMaterial, Material>(wall, {});
    // The wall was really unloaded, so it needs its three frames again before it is held.
    runtime().RunFrames(3);
    EXPECT_TRUE(MaterialHolder::Instance().Holds(wall));
}

TEST_F(AddressablesAssetManagerTest, ASecondLoadOfAHeldCollectionCallsBackAndIsLetGo) {
    auto keys = std::make_shared<Keys>(Keys{"materials/wall"});
    std::vector<size_t> sizes;
    auto record = [&](MaterialList list) { sizes.push_back(list ? list->size() : 0); };
    system->LoadAssetAsync<Keys, Material>(keys, record, MergeMode::UseFirst);
    runtime().RunFrames(3);
    // Remembers the handle of the first load, to show later that the second one did not replace it
    // in the holder.
    auto first = KeysHolder::Instance().HandleOf(keys);
    system->LoadAssetAsync<Keys, Material>(keys, record, MergeMode::UseFirst);
    // One frame is enough, because the wall is in memory from the first load.
    runtime().RunFrames(1);
    EXPECT_EQ(sizes, (std::vector<size_t>{1, 1}));
    EXPECT_EQ(KeysHolder::Instance().Count(), 1u);
    EXPECT_TRUE(KeysHolder::Instance().HandleOf(keys) == first) << "the first load stays held";
    // The second operation succeeded but could not be stored, as its collection already has an
    // entry, so it was released after its callback. Had it been kept, both counts would be 2 and
    // one handle would have no holder to release it.
    EXPECT_EQ(Addressables::OperationCount(), 1u);
    EXPECT_EQ(Addressables::ReferenceCount("materials/wall"), 1);
}

TEST_F(AddressablesAssetManagerTest, ASecondLoadOfAHeldReferenceFailsAndTheFirstStays) {
    engine::LogCapture log;
    auto wall = std::make_shared<AssetReferenceMaterial>("materials/wall");
    std::vector<std::string> calls;
    auto record = [&](const std::shared_ptr<Material>& m) { calls.push_back(m ? m->name() : "none"); };
    system->LoadAssetAsync<AssetReferenceMaterial, Material>(wall, record);
    runtime().RunFrames(3);
    system->LoadAssetAsync<AssetReferenceMaterial, Material>(wall, record);
    runtime().RunFrames(1);
    // A reference can carry one load at a time, unlike a collection of keys. The second call
    // therefore ends with an empty result and an error, and the callback still runs.
    EXPECT_EQ(calls, (std::vector<std::string>{"wall", "none"}));
    EXPECT_TRUE(log.Contains(
        LogType::Error, "The asset reference 'materials/wall' is loaded already; release it before loading it again."));
    EXPECT_TRUE(wall->IsValid());
    // The refused load leaves no operation behind, and the first stays valid and open.
    EXPECT_EQ(Addressables::OperationCount(), 1u);
}

TEST_F(AddressablesAssetManagerTest, StoppingTheSharedRoutinesMidLoadLetsTheLoadGo) {
    auto wall = std::make_shared<AssetReferenceMaterial>("materials/wall");
    auto keys = std::make_shared<Keys>(Keys{"house"});
    bool called = false;
    system->LoadAssetAsync<AssetReferenceMaterial, Material>(wall, [&](auto) { called = true; });
    system->LoadAssetAsync<Keys, Material>(
        keys, [&](auto) { called = true; }, MergeMode::UseFirst);
    runtime().RunFrames(1);
    // Stops the routines after one of the three frames. They are what would have called back and
    // stored the handles, so the loads have to be cleaned up as the routines end.
    engine::SharedRoutines::StopAll();
    // Four more frames exceed what either load still needed, so a callback that had survived the
    // stop would have run by now.
    runtime().RunFrames(4);
    EXPECT_FALSE(called);
    EXPECT_TRUE(AddressablesAssetManager::CurrentOperations().empty());
    EXPECT_EQ(Addressables::OperationCount(), 0u);
    // Holders are made on completion, and no load by keys has completed in this test.
    EXPECT_FALSE(KeysHolder::HasInstance());
}

TEST_F(AddressablesAssetManagerTest, NullReferencesAreRefusedWithAnError) {
    engine::LogCapture log;
    // The refusal happens in the call: the returned routine is not running and the error is there
    // without a frame having run.
    auto routine = system->LoadAssetAsync<AssetReferenceMaterial, Material>(nullptr, {});
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_TRUE(log.Contains(LogType::Error, "Addressables cannot load from a null reference or key collection."));
    EXPECT_TRUE(AddressablesAssetManager::CurrentOperations().empty());
}

TEST_F(AddressablesAssetManagerTest, WaitingForEveryOperationCallsBackWhenTheLastLoadEnds) {
    // With nothing in flight: the scene wait's first test passes on the next frame, the task goes
    // on a frame later and starts the routine, whose first test passes on the frame after.
    int called = 0;
    // One counter serves both halves of the test, so the second half starts from 1 and expects 2.
    auto nothing = system->WaitTillAllCurrentOperationsFinish([&] { ++called; });
    runtime().RunFrames(2);
    EXPECT_EQ(called, 0);
    runtime().RunFrames(1);
    EXPECT_EQ(called, 1);
    runtime().RunFrames(1);
    EXPECT_TRUE(nothing.IsCompleted()) << "the task ends with the routine";

    // An asset load in flight holds the callback back until its own callback ran.
    auto wall = std::make_shared<AssetReferenceMaterial>("materials/wall");
    bool loaded = false;
    // The load starts before the wait, so it is already among the current operations when the wait
    // looks at them.
    system->LoadAssetAsync<AssetReferenceMaterial, Material>(wall, [&](auto) { loaded = true; });
    auto waiting = system->WaitTillAllCurrentOperationsFinish([&] {
        ++called;
        // Checked inside the callback, where it proves the order: the load's own callback has run
        // before the wait reports.
        EXPECT_TRUE(loaded);
    });
    runtime().RunFrames(2);
    EXPECT_EQ(called, 1) << "the load needs three frames";
    EXPECT_FALSE(loaded);
    // The third frame completes the load, and the wait ends on that same frame. It had started two
    // frames earlier, so its own start-up adds no delay here.
    runtime().RunFrames(1);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(called, 2) << "tested on the frame the load's callback ran, after it";
}

}  // namespace
