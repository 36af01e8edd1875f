// Asset references: loading through the reference, one load at a time, releasing, and the class
// restriction of a typed reference.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>

#include "engine/addressables/AssetReference.h"
#include "engine/addressables/AssetReferenceT.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteAtlas.h"
#include "support/WorldTest.h"

namespace {

using engine::Addressables;
using engine::AsyncOperationStatus;
using engine::LogType;
using engine::Material;
using engine::SpriteAtlas;

// The tests register one material and one sprite atlas under guid keys, then load them through
// asset references that each hold at most one operation. A load starts on the reference, finishes
// when the runtime runs a frame, and is given up through ReleaseAsset. The handle returned by the
// load names the same operation the reference holds, so releasing through the reference ends both.
// Key and class checks need no load and read what SetUp registered.
class AssetReferenceTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Addressables::RegisterAsset<Material>("guid-wall", [] { return std::make_shared<Material>("wall"); });
        Addressables::RegisterAsset<SpriteAtlas>("guid-icons", [] {
            return std::make_shared<SpriteAtlas>("icons", std::vector<std::string>{"star", "coin"});
        });
    }
};

TEST_F(AssetReferenceTest, TheReferenceHoldsItsOwnLoadUntilReleased) {
    engine::AssetReference reference("guid-wall");
    EXPECT_TRUE(reference.RuntimeKeyIsValid());
    EXPECT_FALSE(reference.IsValid());
    auto handle = reference.LoadAssetAsync<Material>();
    EXPECT_TRUE(reference.IsValid());
    // Both handles name one operation, so the single ReleaseAsset below is enough to bring the
    // operation count back to zero.
    EXPECT_TRUE(reference.OperationHandle() == handle);
    runtime().RunFrames(1);
    EXPECT_TRUE(reference.IsDone());
    EXPECT_EQ(handle.Result()->name(), "wall");

    reference.ReleaseAsset();
    EXPECT_FALSE(reference.IsValid());
    EXPECT_FALSE(handle.IsValid());
    EXPECT_EQ(Addressables::OperationCount(), 0u);
}

TEST_F(AssetReferenceTest, ASecondLoadWhileTheFirstIsHeldFailsAndLeavesTheFirst) {
    engine::LogCapture log;
    engine::AssetReference reference("guid-wall");
    auto first = reference.LoadAssetAsync<Material>();
    // The refused load still returns a handle, to an operation of its own that is done and failed
    // without a frame being run. The reference keeps the first one, so the caller has to release
    // the second itself.
    auto second = reference.LoadAssetAsync<Material>();
    EXPECT_TRUE(second.IsDone());
    EXPECT_EQ(second.Status(), AsyncOperationStatus::Failed);
    const std::string error = "The asset reference 'guid-wall' is loaded already; release it before loading it again.";
    EXPECT_EQ(second.OperationException(), error);
    EXPECT_TRUE(log.Contains(LogType::Error, error));
    EXPECT_TRUE(reference.OperationHandle() == first);
    Addressables::Release(second);
    reference.ReleaseAsset();
    EXPECT_EQ(Addressables::OperationCount(), 0u);
}

TEST_F(AssetReferenceTest, ReleasingAReferenceThatHoldsNothingWarns) {
    engine::LogCapture log;
    engine::AssetReference reference("guid-wall");
    reference.ReleaseAsset();
    EXPECT_TRUE(log.Contains(LogType::Warning, "The asset reference 'guid-wall' holds no load to release."));
    EXPECT_FALSE(engine::AssetReference("guid-none").RuntimeKeyIsValid());
}

TEST_F(AssetReferenceTest, ATypedReferenceAcceptsOnlyItsClass) {
    engine::AssetReferenceT<SpriteAtlas> atlas("guid-icons");
    struct Case {
        const char* name;
        std::any asset;
        bool valid;
    };
    auto shared = std::make_shared<SpriteAtlas>();
    // The raw pointer case borrows from shared, which has to outlive the table.
    const Case cases[] = {
        {"shared atlas", shared, true},
        {"atlas pointer", shared.get(), true},
        {"atlas value", SpriteAtlas("x", {}), true},
        {"shared material", std::make_shared<Material>(), false},
        {"nothing", std::any(), false},
    };
    for (const Case& c : cases) EXPECT_EQ(atlas.ValidateAsset(c.asset), c.valid) << c.name;
    // A string_view is judged as a key, not as an asset: the class registered under it decides.
    // The wall key exists but belongs to a material, and the last key is not registered, so both
    // are refused.
    EXPECT_TRUE(atlas.ValidateAsset(std::string_view("guid-icons")));
    EXPECT_FALSE(atlas.ValidateAsset(std::string_view("guid-wall")));
    EXPECT_FALSE(atlas.ValidateAsset(std::string_view("guid-none")));
    EXPECT_TRUE(engine::AssetReference().ValidateAsset(std::any(3))) << "the plain reference takes anything";

    auto handle = atlas.LoadAssetAsync();
    runtime().RunFrames(1);
    ASSERT_TRUE(handle.Succeeded());
    EXPECT_TRUE(handle.Result()->HasSprite("coin"));
    EXPECT_FALSE(handle.Result()->HasSprite("heart"));
    EXPECT_EQ(handle.Result()->spriteCount(), 2);
    atlas.ReleaseAsset();
}

}  // namespace
