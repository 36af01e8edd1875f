// The asset catalogue: loads by address and label, merge modes, frames a load takes, failures, the
// cache and its unloading, locations, and registration errors.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/addressables/Addressables.h"
#include "engine/addressables/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/Template.h"
#include "support/WorldTest.h"

namespace {

using engine::Addressables;
using engine::AsyncOperationStatus;
using engine::LogType;
using engine::Material;
using engine::MergeMode;

// Gives each test a small catalogue with overlapping labels: "house" covers wall, floor and the
// icons atlas, "walls" covers wall and roof, and "roof" covers roof alone. The overlaps are what
// the label, merge and location tests work on, so changing a label here changes their expected
// lists.
class AddressablesTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The order of these registrations matters. Keys resolve in it, so tests expect wall
        // before floor and find the atlas at index 2 of "house".
        Register("materials/wall", {"house", "walls"});
        Register("materials/floor", {"house"});
        Register("materials/roof", {"roof", "walls"});
        // The atlas shares "house" with two materials, so that one label spans two classes and the
        // requested type has to decide between them.
        Addressables::RegisterAsset<engine::SpriteAtlas>(
            "atlases/icons",
            [] { return std::make_shared<engine::SpriteAtlas>("icons", std::vector<std::string>{"a"}); },
            {.labels = {"house"}});
    }
    // Registers a material whose name is its own address, so results can be compared as plain
    // strings. The loader copies the address because it runs on a later frame, after the argument
    // is gone, and it counts each run to tell a fresh load from a cached one.
    void Register(const std::string& address, std::vector<std::string> labels, int frames = 1) {
        Addressables::RegisterAsset<Material>(address,
                                              [this, address] {
                                                  ++loads[address];
                                                  return std::make_shared<Material>(address);
                                              },
                                              {.labels = std::move(labels), .loadFrames = frames});
    }
    // Keeps the order of the list, so comparisons check order as well as content. Every pointer is
    // dereferenced, so the list must hold no null.
    static std::vector<std::string> Names(const std::vector<std::shared_ptr<Material>>& list) {
        std::vector<std::string> names;
        names.reserve(list.size());
        for (auto& m : list) names.push_back(m->name());
        return names;
    }
    // Loader runs by address. Looking up an address that has not been loaded adds it with 0, so
    // tests can read it without checking first.
    std::map<std::string, int> loads;
};

// Walks one handle through its whole life: pending with status None and a null result, then done
// after a frame, then invalid after release. The operation is still counted once it is done and
// leaves only when released.
TEST_F(AddressablesTest, LoadByAddressCompletesOnTheNextFrame) {
    auto handle = Addressables::LoadAssetAsync<Material>("materials/wall");
    EXPECT_TRUE(handle.IsValid());
    EXPECT_FALSE(handle.IsDone());
    EXPECT_EQ(handle.Status(), AsyncOperationStatus::None);
    EXPECT_EQ(handle.Result(), nullptr);
    EXPECT_EQ(loads["materials/wall"], 0) << "nothing loads inside the call";

    runtime().RunFrames(1);
    ASSERT_TRUE(handle.IsDone());
    EXPECT_TRUE(handle.Succeeded());
    EXPECT_FLOAT_EQ(handle.PercentComplete(), 1.0f);
    ASSERT_NE(handle.Result(), nullptr);
    EXPECT_EQ(handle.Result()->name(), "materials/wall");
    EXPECT_EQ(Addressables::ReferenceCount("materials/wall"), 1);
    EXPECT_EQ(Addressables::OperationCount(), 1u);

    Addressables::Release(handle);
    EXPECT_FALSE(handle.IsValid());
    EXPECT_EQ(handle.Result(), nullptr);
    EXPECT_EQ(Addressables::ReferenceCount("materials/wall"), 0);
    EXPECT_EQ(Addressables::OperationCount(), 0u);
}

// Progress is the share of frames passed: with four frames it reads 0/4, 1/4, 2/4 and 3/4, and the
// fourth frame completes the load. These fractions are exact in a float, so the vectors can be
// compared with plain equality.
TEST_F(AddressablesTest, ALoadTakesItsFramesAndReportsProgressEachFrame) {
    Register("materials/slow", {}, 4);
    auto handle = Addressables::LoadAssetAsync<Material>("materials/slow");
    std::vector<float> seen{handle.PercentComplete()};
    for (int i = 0; i < 3; ++i) {
        runtime().RunFrames(1);
        ASSERT_FALSE(handle.IsDone()) << "frame " << i + 1;
        seen.push_back(handle.PercentComplete());
    }
    EXPECT_EQ(seen, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f}));
    runtime().RunFrames(1);
    EXPECT_TRUE(handle.Succeeded());

    // Loaded once, the asset comes from the cache on the next frame.
    auto again = Addressables::LoadAssetAsync<Material>("materials/slow");
    // One frame is enough here although the entry was registered with four, since the loader does
    // not run again. Both handles give the same pointer, and each adds one to the reference count.
    runtime().RunFrames(1);
    EXPECT_TRUE(again.Succeeded());
    EXPECT_EQ(again.Result(), handle.Result());
    EXPECT_EQ(loads["materials/slow"], 1);
    EXPECT_EQ(Addressables::ReferenceCount("materials/slow"), 2);
    Addressables::Release(handle);
    EXPECT_EQ(Addressables::ReferenceCount("materials/slow"), 1) << "the other load still holds it";
    Addressables::Release(again);
}

// The requested class filters the label before the first entry is taken. As a Material "house"
// gives wall; as a SpriteAtlas it passes over wall and floor and gives the icons.
TEST_F(AddressablesTest, ALabelLoadsTheFirstEntryOfTheClassItNames) {
    auto wall = Addressables::LoadAssetAsync<Material>("house");
    auto atlas = Addressables::LoadAssetAsync<engine::SpriteAtlas>("house");
    runtime().RunFrames(1);
    ASSERT_TRUE(wall.Succeeded());
    EXPECT_EQ(wall.Result()->name(), "materials/wall");
    ASSERT_TRUE(atlas.Succeeded());
    EXPECT_EQ(atlas.Result()->name(), "icons");
    Addressables::Release(wall);
    Addressables::Release(atlas);
}

TEST_F(AddressablesTest, AMissingKeyFailsCleanlyOnALaterFrame) {
    engine::LogCapture log;
    int called = 0;
    auto handle = Addressables::LoadAssetAsync<Material>("materials/none");
    // Added before the frame runs, since the failure is delivered then. Completed fires for
    // failures as well as successes, so a callback has to look at the status.
    handle.Completed([&](const engine::AsyncOperationHandle<std::shared_ptr<Material>>& h) {
        ++called;
        EXPECT_EQ(h.Status(), AsyncOperationStatus::Failed);
    });
    EXPECT_FALSE(handle.IsDone()) << "failures come on a later frame too";
    runtime().RunFrames(1);

    EXPECT_EQ(called, 1);
    EXPECT_TRUE(handle.IsValid());
    EXPECT_TRUE(handle.IsDone());
    EXPECT_EQ(handle.Status(), AsyncOperationStatus::Failed);
    EXPECT_EQ(handle.Result(), nullptr);
    // The same text must reach both the handle and the log, so it is kept in one place for the two
    // checks.
    const std::string error = "No asset of type engine.Material is registered under the key 'materials/none'.";
    EXPECT_EQ(handle.OperationException(), error);
    EXPECT_TRUE(log.Contains(LogType::Error, error));

    // A key that exists but holds another class fails the same way.
    auto wrongClass = Addressables::LoadAssetAsync<Material>("atlases/icons");
    runtime().RunFrames(1);
    EXPECT_EQ(wrongClass.Status(), AsyncOperationStatus::Failed);

    Addressables::Release(handle);
    Addressables::Release(wrongClass);
    EXPECT_EQ(Addressables::OperationCount(), 0u);
    // Releasing a handle whose load failed is an ordinary release and logs no warning.
    EXPECT_EQ(log.Count(LogType::Warning), 0);
}

// One row of the merge table: keys and mode go in, and the names of the materials come out in
// order.
struct MergeCase {
    const char* name;
    std::vector<std::string> keys;
    MergeMode mode;
    std::vector<std::string> expected;  // empty: the load fails
};

// UseFirst, and None with it, takes the first key that matches anything, so "nothing" is passed
// over in favour of "roof". As materials, "house" is wall and floor, and "walls" is wall and roof:
// their union lists wall once, at its first place, and their intersection leaves wall alone. An
// empty outcome is a failed load, whether the keys share nothing or no keys are given.
TEST_F(AddressablesTest, KeysCombineByMergeMode) {
    const MergeCase cases[] = {
        {"use first", {"house", "walls"}, MergeMode::UseFirst, {"materials/wall", "materials/floor"}},
        {"none is use first", {"house", "walls"}, MergeMode::None, {"materials/wall", "materials/floor"}},
        {"first that matches", {"nothing", "roof"}, MergeMode::UseFirst, {"materials/roof"}},
        {"union", {"house", "walls"}, MergeMode::Union, {"materials/wall", "materials/floor", "materials/roof"}},
        {"union of address and label", {"materials/roof", "roof"}, MergeMode::Union, {"materials/roof"}},
        {"intersection", {"house", "walls"}, MergeMode::Intersection, {"materials/wall"}},
        {"intersection with nothing", {"house", "nothing"}, MergeMode::Intersection, {}},
        {"no keys", {}, MergeMode::Union, {}},
    };
    for (const MergeCase& c : cases) {
        // Puts the row's name into any failure message, as all rows run through the same checks.
        SCOPED_TRACE(c.name);
        auto handle = Addressables::LoadAssetsAsync<Material>(c.keys, c.mode);
        runtime().RunFrames(1);
        ASSERT_TRUE(handle.IsDone());
        if (c.expected.empty()) {
            EXPECT_EQ(handle.Status(), AsyncOperationStatus::Failed);
            EXPECT_TRUE(handle.Result().empty());
        } else {
            EXPECT_TRUE(handle.Succeeded());
            EXPECT_EQ(Names(handle.Result()), c.expected);
        }
        // Released on each pass, so no row leaves an operation behind for the count after the
        // loop. The assets may stay cached between rows, which does not change the results being
        // checked.
        Addressables::Release(handle);
    }
    EXPECT_EQ(Addressables::OperationCount(), 0u);
}

// An exception from a loader does not escape from RunFrames: its text is joined to the address and
// becomes the handle's error. A loader that returns null is also a failure, with a message of its
// own, and a failed asset is not kept as loaded.
TEST_F(AddressablesTest, LoaderFailuresFailTheLoadWithTheReason) {
    Addressables::RegisterAsset<Material>(
        "materials/throws", []() -> std::shared_ptr<Material> { throw std::runtime_error("corrupt file"); });
    Addressables::RegisterAsset<Material>("materials/empty", [] { return std::shared_ptr<Material>(); });
    engine::LogCapture log;
    auto throws = Addressables::LoadAssetAsync<Material>("materials/throws");
    auto empty = Addressables::LoadAssetAsync<Material>("materials/empty");
    runtime().RunFrames(1);
    EXPECT_EQ(throws.Status(), AsyncOperationStatus::Failed);
    EXPECT_EQ(throws.OperationException(), "Loading 'materials/throws' failed: corrupt file");
    EXPECT_EQ(empty.OperationException(), "The loader of 'materials/empty' gave nothing.");
    EXPECT_EQ(log.Count(LogType::Error), 2);
    EXPECT_FALSE(Addressables::IsLoaded("materials/throws"));
    Addressables::Release(throws);
    Addressables::Release(empty);
}

TEST_F(AddressablesTest, AListWithOneBadAssetFailsAsAWholeAndHoldsNothing) {
    // Registered after wall and floor under the same label, so those two have loaded by the time
    // this loader returns null and fails the list.
    Addressables::RegisterAsset<Material>("materials/bad", [] { return std::shared_ptr<Material>(); },
                                          {.labels = {"house"}});
    auto handle = Addressables::LoadAssetsAsync<Material>({"house"}, MergeMode::UseFirst);
    runtime().RunFrames(1);
    EXPECT_EQ(handle.Status(), AsyncOperationStatus::Failed);
    EXPECT_TRUE(handle.Result().empty());
    // The failed list gives back its holds at once, even though its own handle has not been
    // released yet.
    EXPECT_EQ(Addressables::ReferenceCount("materials/wall"), 0);
    EXPECT_TRUE(Addressables::IsLoaded("materials/wall")) << "loaded on the way, held by nobody";
    EXPECT_EQ(Addressables::UnloadUnusedAssets(), 2u) << "wall and floor go with the next unloading";
    EXPECT_FALSE(Addressables::IsLoaded("materials/wall"));
    Addressables::Release(handle);
}

// Sets up three cases: wall is held by an open operation, floor only by a pointer outside the
// catalogue, and roof by nothing. One unloading must drop roof and leave the other two.
TEST_F(AddressablesTest, UnloadingDropsOnlyWhatNothingHolds) {
    auto held = Addressables::LoadAssetAsync<Material>("materials/wall");
    auto shared = Addressables::LoadAssetAsync<Material>("materials/floor");
    auto released = Addressables::LoadAssetAsync<Material>("materials/roof");
    runtime().RunFrames(1);
    // A copy on purpose: it holds the asset after the handle is released.
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
    const std::shared_ptr<Material> keptOutside = shared.Result();
    Addressables::Release(shared);
    Addressables::Release(released);

    EXPECT_TRUE(Addressables::IsLoaded("materials/roof")) << "released assets wait for the unloading";
    // The sweep is finished when the call returns, so the count can be read on the next line
    // without running a frame.
    EXPECT_EQ(engine::Resources::UnloadUnusedAssets()->isDone(), true);
    EXPECT_EQ(engine::Resources::LastUnloadedCount(), 1u) << "the engine's unloading sweeps the catalogue";
    EXPECT_TRUE(Addressables::IsLoaded("materials/wall"));
    EXPECT_TRUE(Addressables::IsLoaded("materials/floor")) << "still shared outside the catalogue";
    EXPECT_FALSE(Addressables::IsLoaded("materials/roof"));

    // Floor has no operation left, but the outside pointer kept it cached, so this load gives that
    // same object and its loader count stays at 1.
    auto reload = Addressables::LoadAssetAsync<Material>("materials/floor");
    runtime().RunFrames(1);
    EXPECT_EQ(reload.Result(), keptOutside) << "a shared asset is not loaded twice";
    EXPECT_EQ(loads["materials/floor"], 1);
    auto roof = Addressables::LoadAssetAsync<Material>("materials/roof");
    runtime().RunFrames(1);
    EXPECT_EQ(loads["materials/roof"], 2) << "a dropped asset loads again";
    // Loops over pointers because Release invalidates the handle it is given; copies in the list
    // would leave the originals unreleased from the test's point of view.
    for (auto* h : {&held, &reload, &roof}) Addressables::Release(*h);
}

// The release comes after one of three frames, before the loader has run. Five more frames are
// well past the point where the load would have finished, so a loader run or callback that slipped
// through would show.
TEST_F(AddressablesTest, ReleasedBeforeDoneItNeverLoadsNorCallsBack) {
    Register("materials/slow", {}, 3);
    auto handle = Addressables::LoadAssetAsync<Material>("materials/slow");
    bool called = false;
    handle.Completed([&](auto) { called = true; });
    runtime().RunFrames(1);
    Addressables::Release(handle);
    // Done does not mean succeeded: code that waits on IsDone must also check that the handle is
    // valid or that it succeeded.
    EXPECT_TRUE(handle.IsDone()) << "an invalid handle reads as done";
    runtime().RunFrames(5);
    EXPECT_FALSE(called);
    EXPECT_EQ(loads["materials/slow"], 0);
    EXPECT_EQ(Addressables::OperationCount(), 0u);
}

// Resolving keys is a step of its own that loads no asset. The locations it gives can then be
// passed to LoadAssetsAsync in place of keys.
TEST_F(AddressablesTest, LocationsResolveKeysAndLoadWithoutResolvingAgain) {
    auto all = Addressables::LoadResourceLocationsAsync({"house"}, MergeMode::UseFirst);
    // The type leaves out the atlas, so two of the three "house" entries come back.
    auto materials = Addressables::LoadResourceLocationsAsync("house", std::type_index(typeid(Material)));
    auto none = Addressables::LoadResourceLocationsAsync("nothing");
    EXPECT_FALSE(all.IsDone());
    runtime().RunFrames(1);
    ASSERT_TRUE(all.Succeeded());
    ASSERT_EQ(all.Result().size(), 3u);
    EXPECT_EQ(all.Result()[2].primaryKey, "atlases/icons");
    EXPECT_TRUE(all.Result()[2].Is<engine::SpriteAtlas>());
    EXPECT_EQ(all.Result()[2].resourceTypeName, "engine.SpriteAtlas");
    ASSERT_EQ(materials.Result().size(), 2u);
    EXPECT_TRUE(none.Succeeded()) << "no match is an empty list, not a failure";
    EXPECT_TRUE(none.Result().empty());

    auto loaded = Addressables::LoadAssetsAsync<Material>(materials.Result());
    // This list still contains the atlas, and a single location of the wrong class fails the whole
    // load instead of being skipped.
    auto mixed = Addressables::LoadAssetsAsync<Material>(all.Result());
    runtime().RunFrames(1);
    EXPECT_EQ(Names(loaded.Result()), (std::vector<std::string>{"materials/wall", "materials/floor"}));
    EXPECT_EQ(mixed.Status(), AsyncOperationStatus::Failed);
    EXPECT_EQ(mixed.OperationException(),
              "The location 'atlases/icons' holds a engine.SpriteAtlas, not a engine.Material.");
    // The handles have different result types, so the list points to their common untyped form,
    // which is all that Release needs.
    for (auto* h : std::initializer_list<engine::AsyncOperationHandle<>*>{&all, &materials, &none, &loaded, &mixed})
        Addressables::Release(*h);
    EXPECT_EQ(Addressables::OperationCount(), 0u);
}

// Registration errors are thrown at the call, unlike load errors, which arrive on a later frame
// through the handle. The cases are a duplicate address, an empty address, a null loader, a load
// of zero frames, an empty scene path and an empty template.
TEST_F(AddressablesTest, BadRegistrationsAreRefused) {
    auto material = [] { return std::make_shared<Material>(); };
    EXPECT_THROW(Addressables::RegisterAsset<Material>("materials/wall", material), std::invalid_argument);
    EXPECT_THROW(Addressables::RegisterAsset<Material>("", material), std::invalid_argument);
    EXPECT_THROW(Addressables::RegisterAsset<Material>("materials/x", nullptr), std::invalid_argument);
    EXPECT_THROW(Addressables::RegisterAsset<Material>("materials/y", material, {.loadFrames = 0}),
                 std::invalid_argument);
    EXPECT_THROW(Addressables::RegisterScene("scenes/none", ""), std::invalid_argument);
    EXPECT_THROW(Addressables::RegisterTemplate("templates/none", engine::Template()), std::invalid_argument);
    // Repeats the duplicate to read its message, which EXPECT_THROW does not give access to. That
    // an exception is thrown at all is checked by the first line of the test.
    try {
        Addressables::RegisterAsset<Material>("materials/wall", material);
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "The addressable entry 'materials/wall' is registered already.");
    }
    // A refused registration leaves no trace: "materials/x" stays unknown and has no type, and
    // wall keeps the entry it had before the duplicates.
    EXPECT_FALSE(Addressables::IsRegistered("materials/x"));
    EXPECT_EQ(Addressables::TypeOf("materials/wall"), std::type_index(typeid(Material)));
    EXPECT_FALSE(Addressables::TypeOf("materials/x").has_value());
}

TEST_F(AddressablesTest, AResetForgetsEntriesAndOperations) {
    auto handle = Addressables::LoadAssetAsync<Material>("materials/wall");
    runtime().RunFrames(1);
    // Starts over with an empty catalogue while the handle from before is still around, so the
    // release below reaches an operation that the new catalogue does not know. The count has to
    // stay at 0.
    NewProcess();
    EXPECT_FALSE(Addressables::IsRegistered("materials/wall"));
    EXPECT_EQ(Addressables::OperationCount(), 0u);
    Addressables::Release(handle);  // an operation of the earlier catalogue: no harm done
    EXPECT_EQ(Addressables::OperationCount(), 0u);
}

}  // namespace
