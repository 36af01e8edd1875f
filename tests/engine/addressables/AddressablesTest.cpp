// The asset catalogue: loads by key and label, merge modes, frames a load takes, failures, the
// cache and its unloading, templates' built copies and instances.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/addressables/Addressables.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "support/WorldTest.h"

namespace {

using engine::Addressables;
using engine::AsyncOperationStatus;
using engine::Material;
using engine::MergeMode;

struct Hooks : engine::Component {
    static inline int created = 0;
    static inline int destroyed = 0;
    int strength = 0;
    void OnCreate() override { ++created; }
    void OnDestroy() override { ++destroyed; }
};

class AddressablesTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Hooks::created = Hooks::destroyed = 0;
        Register("materials/wall", {"house", "walls"});
        Register("materials/floor", {"house"});
        Register("materials/roof", {"roof", "walls"});
    }
    void Register(const std::string& address, std::vector<std::string> labels, int frames = 1) {
        Addressables::RegisterAsset<Material>(
            address,
            [this, address] {
                ++loads[address];
                return std::make_shared<Material>(address);
            },
            {.labels = std::move(labels), .loadFrames = frames});
    }
    static std::vector<std::string> Names(const std::vector<std::shared_ptr<Material>>& list) {
        std::vector<std::string> names;
        for (auto& m : list) names.push_back(m->name());
        return names;
    }
    std::map<std::string, int> loads;
};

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
    Addressables::Release(handle);
    EXPECT_FALSE(handle.IsValid());
    EXPECT_EQ(Addressables::ReferenceCount("materials/wall"), 0);
    EXPECT_EQ(Addressables::OperationCount(), 0u);
}

}  // namespace
