// The application system: settings applied at start-up, the frame-rate rule, quality by name,
// the log filter and memory cleaning.
#include <gtest/gtest.h>

#include <memory>

#include "engine/addressables/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/routine/Scheduler.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "framework/core/AppSystem.h"
#include "framework/core/Orvo.h"
#include "support/WorldTest.h"

namespace {

using orvo::AppSystem;
using orvo::Orvo;
using AppSystemTest = testing_support::WorldTest;

// Checks that the application system carries its settings over to the engine's global state, and
// that memory cleaning waits for objects destroyed in the same frame. A system is started either
// through Orvo::GetSystem, with default settings, or through BootWith, which fills in the settings
// before start-up reads them. Tests that need special conditions set the engine's state first,
// start the system and then read the engine's getters. The cleaning tests add a small asset cache
// to the engine's releasers and look at what it lets go.
struct Device {
    int processors;
    int width;
    int expectedRate;
    friend void PrintTo(const Device& d, std::ostream* os) {
        *os << d.processors << " processors, " << d.width << " px wide";
    }
};

class AppSystemFrameRateTest : public testing_support::WorldTest, public testing::WithParamInterface<Device> {};

TEST_P(AppSystemFrameRateTest, StartUpPicksTheRateFromTheDevice) {
    engine::HeadlessSettings settings;
    settings.processorCount = GetParam().processors;
    settings.screenWidth = GetParam().width;
    // The device values belong to the runtime, and start-up is what picks the rate from them. The
    // restart must therefore come before the call that creates the system.
    Restart(settings);
    Orvo::GetSystem<AppSystem>();
    EXPECT_EQ(engine::Application::targetFrameRate(), GetParam().expectedRate);
}

TEST_P(AppSystemFrameRateTest, AnExplicitRateHoldsWhateverTheDevice) {
    engine::HeadlessSettings settings;
    settings.processorCount = GetParam().processors;
    settings.screenWidth = GetParam().width;
    Restart(settings);
    // GetSystem has already applied the device's rate by now. No device row expects 45, so the
    // value can only come from this call.
    Orvo::GetSystem<AppSystem>()->SetFrameRate(45);
    EXPECT_EQ(engine::Application::targetFrameRate(), 45);
}

// The rows sit on both sides of the rule's limits. The rate of 30 needs one processor and a width
// of at most 600 together: {1, 601} misses by width and {2, 600} by processors, so both get 60.
INSTANTIATE_TEST_SUITE_P(Devices, AppSystemFrameRateTest,
                         testing::Values(Device{1, 600, 30}, Device{1, 601, 60}, Device{2, 320, 60}, Device{2, 600, 60},
                                         Device{8, 2000, 60}));

// The boot scene configures the application system before its creation hook runs.
AppSystem* BootWith(orvo::AppSettings settings) {
    // Ends on return, after the settings are in place, so the caller receives a system that is
    // already initialised.
    engine::World::BuildScope build;
    auto* app = engine::SceneObject::Create("App")->AddComponent<AppSystem>();
    app->appSettings = settings;
    return app;
}

TEST_F(AppSystemTest, StartUpAppliesTheSettings) {
    // These values are the opposite of what start-up should leave, so the checks below cannot pass
    // on state that was already right.
    engine::Application::Facts().neverSleep = false;
    engine::Application::Facts().simulateMouseWithTouches = true;
    engine::tween::SetCapacity(10, 5);
    AppSystem* app = BootWith({.qualityLevel = orvo::AppQuality::Medium, .logFilter = engine::LogType::Warning});
    EXPECT_TRUE(app->IsInitialized());
    EXPECT_EQ(engine::Application::QualityLevel(), 1);
    EXPECT_EQ(engine::Log::Filter(), engine::LogType::Warning);
    EXPECT_TRUE(engine::Application::neverSleep());
    EXPECT_FALSE(engine::Application::simulateMouseWithTouches());
    EXPECT_EQ(engine::tween::TweenCapacity(), 250);
    EXPECT_EQ(engine::tween::SequenceCapacity(), 100);
    EXPECT_EQ(app->QualityLevel(), orvo::AppQuality::Medium);
    EXPECT_EQ(app->SaveDataFormat(), orvo::SaveFormat::JSON);
}

TEST_F(AppSystemTest, NewSettingsHoldTheDefaults) {
    orvo::AppSettings settings;
    EXPECT_EQ(settings.QualityLevel(), orvo::AppQuality::High);
    EXPECT_EQ(settings.SaveFormat(), orvo::SaveFormat::JSON);
    EXPECT_EQ(settings.LogFilter(), engine::LogType::Exception);
}

TEST_F(AppSystemTest, QualityIsFoundByNameNotByPosition) {
    // Low sits at index 1 in this order, while the same index stood for Medium in the start-up
    // test. The expected 1 therefore has to come from comparing names.
    engine::Application::Facts().qualityNames = {"High", "Low", "Medium"};
    BootWith({.qualityLevel = orvo::AppQuality::Low});
    EXPECT_EQ(engine::Application::QualityLevel(), 1);
}

TEST_F(AppSystemTest, AMissingQualityNameLeavesTheLevelAndSaysSo) {
    engine::Application::Facts().qualityNames = {"Fast", "Fancy"};
    // A level other than 0 is set first, so a fallback to the first entry would be noticed when no
    // name matches.
    engine::Application::SetQualityLevel(1);
    engine::LogCapture log;
    BootWith({.qualityLevel = orvo::AppQuality::Medium});
    EXPECT_EQ(engine::Application::QualityLevel(), 1);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
}

TEST_F(AppSystemTest, SettingTheLogFilterAppliesItAtOnce) {
    AppSystem* app = Orvo::GetSystem<AppSystem>();
    // Goes through the settings object alone, with no restart of the system, and the engine's
    // filter has to follow.
    app->appSettings.SetLogFilter(engine::LogType::Error);
    EXPECT_EQ(engine::Log::Filter(), engine::LogType::Error);
    engine::LogCapture log;
    engine::Log::Warning("filtered out");
    engine::Log::Error("kept");
    EXPECT_EQ(log.Entries().size(), 1u);
}

// An asset cache as a content library would keep one: it lets go of what only it still holds.
struct Cache {
    std::vector<std::shared_ptr<int>> assets;
    size_t Release() {
        size_t before = assets.size();
        // A use count of 1 means that the cache's own pointer is the last owner. An asset that is
        // also held elsewhere has at least 2 and stays.
        std::erase_if(assets, [](const auto& a) { return a.use_count() == 1; });
        return before - assets.size();
    }
};

struct AssetUser : engine::Component {
    std::shared_ptr<int> asset;
};

// Game code runs inside frames: this one destroys an asset's user and cleans memory in one frame.
struct LevelSwitch : engine::Component {
    engine::SceneObject* user = nullptr;
    engine::RoutineHandle cleaning;
    void OnUpdate() override {
        // The pointer is cleared below, so the switch happens in one frame only and later updates
        // do nothing.
        if (!user) return;
        engine::Destroy(user);  // goes at the end of this frame
        user = nullptr;
        // The user still holds its asset at this point, so its use count is 2 and an immediate
        // release would keep it. Cleaning has to wait until the end of the frame has destroyed the
        // user.
        cleaning = engine::SharedRoutines::Start(AppSystem::CleanMemory());
    }
};

TEST_F(AppSystemTest, CleanMemoryReleasesAssetsOfObjectsDestroyedInTheSameFrame) {
    Cache cache;
    engine::Resources::AddUnusedReleaser([&cache] { return cache.Release(); });
    cache.assets.push_back(std::make_shared<int>(1));
    auto* user = engine::SceneObject::Create("User")->AddComponent<AssetUser>();
    user->asset = cache.assets.back();
    // A weak pointer is no owner, so it can watch the asset without changing the use count that
    // the cache goes by.
    std::weak_ptr<int> watch = cache.assets.back();
    auto* levelSwitch = engine::SceneObject::Create("Switch")->AddComponent<LevelSwitch>();
    levelSwitch->user = &user->sceneObject();

    runtime().Step();
    // After the first frame the routine is still waiting and the cache keeps the asset alive. In
    // the second frame the cache is the sole owner, so the release drops 1 asset and the routine
    // ends.
    EXPECT_TRUE(levelSwitch->cleaning.IsRunning());
    EXPECT_FALSE(watch.expired());
    runtime().Step();
    EXPECT_FALSE(levelSwitch->cleaning.IsRunning());
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(engine::Resources::LastUnloadedCount(), 1u);
}

TEST_F(AppSystemTest, UnloadUnusedAssetsReleasesAtOnce) {
    Cache cache;
    engine::Resources::AddUnusedReleaser([&cache] { return cache.Release(); });
    cache.assets.push_back(std::make_shared<int>(1));
    std::shared_ptr<int> held = std::make_shared<int>(2);
    cache.assets.push_back(held);
    // No frame is run here. The first asset belongs to the cache alone and goes; the second has a
    // use count of 2 through the local pointer and stays.
    AppSystem::UnloadUnusedAssets();
    ASSERT_EQ(cache.assets.size(), 1u);
    EXPECT_EQ(cache.assets.front(), held);
}

}  // namespace
