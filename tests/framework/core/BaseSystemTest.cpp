// The lifecycle of a system: the order of the initialisation steps, and what destruction does
// while the framework lives and after it has shut down.
#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "framework/core/Orvo.h"
#include "framework/save/SaveSystem.h"
#include "framework/support/ProbeSystem.h"

namespace {

using orvo::Orvo;
using orvo::SaveData;
using orvo::SaveSystem;
using probe::Journal;
using Probe1 = probe::Probe<1>;
using Strings = std::vector<std::string>;

using BaseSystemTest = probe::SystemsTest;

TEST_F(BaseSystemTest, InitSetsDefaultsThenLoadsThenInitialises) {
    SaveData earlier;
    earlier.Set(Probe1::Key("Level"), 7);
    SeedSaveFile(earlier);

    int storedWhenRegistered = -1;
    bool registeredInDefaults = false;
    Probe1::onSetDefaults = [&](Probe1& p) {
        registeredInDefaults = Orvo::IsRegistered(&p);
        storedWhenRegistered = p.level;
    };
    Probe1* probe = Orvo::GetSystem<Probe1>();

    EXPECT_TRUE(registeredInDefaults);
    EXPECT_EQ(storedWhenRegistered, 3);
    // The stored 7 replaced the default before PostLoad and before Initialize saw the field.
    EXPECT_EQ(Journal(), (Strings{"Probe1.SetDefaults", "Probe1.PostLoad level=7", "Probe1.Initialize level=7"}));
    EXPECT_EQ(probe->level, 7);
    // Fields the file did not hold keep their defaults, which the store recorded.
    EXPECT_EQ(probe->title, "default");
    EXPECT_EQ(Orvo::GetSystem<SaveSystem>()->Get<std::string>(Probe1::Key("Title")), "default");
}

TEST_F(BaseSystemTest, OnAFirstRunDefaultsAreRecordedAndNothingIsLoaded) {
    Probe1* probe = Orvo::GetSystem<Probe1>();
    EXPECT_EQ(Journal(), (Strings{"Probe1.SetDefaults", "Probe1.Initialize level=3"}));
    EXPECT_EQ(probe->postLoadCount, 0);
    auto* store = Orvo::GetSystem<SaveSystem>();
    EXPECT_TRUE(store->IsFirstRun());
    EXPECT_EQ(store->Get<int>(Probe1::Key("Level")), 3);
    EXPECT_EQ(store->Get<orvo::NameList>(Probe1::Key("History")), orvo::NameList{"GameInitialState"});
}

TEST_F(BaseSystemTest, ADestroyedSystemLeavesTheRegistryAndItsReplacementLoadsItsValues) {
    SeedSaveFile([] {
        SaveData d;
        d.Set(Probe1::Key("Level"), 4);
        return d;
    }());
    Probe1* first = Orvo::GetSystem<Probe1>();
    first->level = 12;
    first->title = "kept";
    engine::SceneObject* holder = &first->sceneObject();
    engine::Destroy(holder);
    runtime().Step();  // destruction happens at the end of the frame

    EXPECT_EQ(Journal().back(), "Probe1.DeInitialize");
    auto* store = Orvo::GetSystem<SaveSystem>();
    EXPECT_EQ(store->Get<int>(Probe1::Key("Level")), 12);
    // Kept in memory only: the file still holds what it held.
    SaveData onDisk = SaveData::Deserialize(ReadSaveFile(), orvo::SaveFormat::JSON);
    ASSERT_NE(onDisk.Find(Probe1::Key("Level")), nullptr);
    EXPECT_EQ(std::get<int>(*onDisk.Find(Probe1::Key("Level"))), 4);

    Probe1* replacement = Orvo::GetSystem<Probe1>();
    ASSERT_NE(replacement, nullptr);
    EXPECT_EQ(replacement->level, 12);
    EXPECT_EQ(replacement->title, "kept");
    EXPECT_EQ(engine::FindObjectsOfType<Probe1>().size(), 1u);
    // The destroyed one left the store's list after its final save.
    const auto& savables = SaveSystem::Savables();
    EXPECT_EQ(std::count(savables.begin(), savables.end(), static_cast<orvo::ISavable*>(replacement)), 1);
    EXPECT_EQ(savables.size(), 3u);  // the store, the application system and the replacement
}

struct Shutdown {
    const char* name;
    void (*perform)();
    friend void PrintTo(const Shutdown& s, std::ostream* os) { *os << s.name; }
};

class BaseSystemShutdownTest : public probe::SystemsTest, public testing::WithParamInterface<Shutdown> {};

TEST_P(BaseSystemShutdownTest, DestroyingASystemAfterShutdownSkipsTheTeardown) {
    Probe1* probe = Orvo::GetSystem<Probe1>();
    auto* store = Orvo::GetSystem<SaveSystem>();
    ASSERT_TRUE(Orvo::HasInstance());
    GetParam().perform();
    EXPECT_FALSE(Orvo::HasInstance());

    probe->level = 99;
    engine::DestroyImmediate(&probe->sceneObject());
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Probe1.DeInitialize"), 0);
    EXPECT_EQ(store->Get<int>(Probe1::Key("Level")), 3);  // not saved
    // The entry stays, and reads as no system rather than a dangling one.
    EXPECT_EQ(Orvo::GetSystem<Probe1>(), nullptr);
    // The store no longer visits it.
    store->SaveAll();
    EXPECT_EQ(store->Get<int>(Probe1::Key("Level")), 3);
}

INSTANTIATE_TEST_SUITE_P(Shutdowns, BaseSystemShutdownTest,
                         testing::Values(Shutdown{"Quit", [] { engine::World::Get().SendApplicationQuit(); }},
                                         Shutdown{"RegistryDestroyed",
                                                  [] { engine::DestroyImmediate(&Orvo::Instance()->sceneObject()); }}),
                         [](const auto& test) { return std::string(test.param.name); });

// A stored value of the wrong kind is damaged data: the system starts with its default (the save
// store's tests cover the warning and the backup), while code asking for the wrong kind still fails.
TEST_F(BaseSystemTest, ATypeMismatchInTheStoreStartsTheSystemAndStillRaisesForCode) {
    SaveData earlier;
    earlier.Set(Probe1::Key("Level"), std::string("seven"));
    earlier.Set(Probe1::Key("Title"), std::string("kept"));
    SeedSaveFile(earlier);

    Probe1* probe = Orvo::GetSystem<Probe1>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->level, 3);
    EXPECT_EQ(probe->title, "kept");
    EXPECT_EQ(Journal(), (Strings{"Probe1.SetDefaults", "Probe1.PostLoad level=3", "Probe1.Initialize level=3"}));
    auto* store = Orvo::GetSystem<SaveSystem>();
    EXPECT_EQ(store->Get<int>(Probe1::Key("Level")), 3);
    EXPECT_THROW(store->Get<std::string>(Probe1::Key("Level")), orvo::SaveValueTypeError);
}

}  // namespace
