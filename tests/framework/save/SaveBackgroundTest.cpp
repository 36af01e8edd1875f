// When the store reaches the disk: going to the background, coming back, and every 90 seconds of
// game time.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileWriter.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/World.h"
#include "framework/core/Orvo.h"
#include "framework/save/SaveSystem.h"
#include "framework/support/ProbeSystem.h"
#include "support/PowerLossFileSystem.h"

namespace {

using orvo::Orvo;
using orvo::SaveData;
using orvo::SaveFormat;
using orvo::SaveSystem;
using Probe1 = probe::Probe<1>;
using Probe2 = probe::Probe<2>;

class SaveBackgroundTest : public probe::SystemsTest {
protected:
    // A later run: the file holds values, so loading applies them.
    void SeedEarlierRun() {
        // Levels 5 and 6 differ from each other and from what the tests assign, so a value read
        // back tells where it came from. Call this before the first GetSystem, as the store has to
        // find the file when it starts.
        SaveData earlier;
        earlier.Set(Probe1::Key("Level"), 5);
        earlier.Set(Probe2::Key("Level"), 6);
        SeedSaveFile(earlier);
    }
    // Gives -1 both when there is no save file and when the key is absent. It parses the file as
    // JSON, so it fits only tests that leave the save format alone, and std::get throws if the key
    // holds anything but an int.
    int LevelOnDisk(const std::string& key) {
        if (!SaveSystem::HasSave()) return -1;
        SaveData onDisk = SaveData::Deserialize(ReadSaveFile(), SaveFormat::JSON);
        const auto* value = onDisk.Find(key);
        return value ? std::get<int>(*value) : -1;
    }
};

TEST_F(SaveBackgroundTest, GoingToTheBackgroundWritesEverySystemAndFlushesThePreferences) {
    Probe1* one = Orvo::GetSystem<Probe1>();
    Probe2* two = Orvo::GetSystem<Probe2>();
    one->level = 10;
    two->level = 20;
    engine::World::Get().SendApplicationPause(true);
    // On the disk when the call returns: read past the store, which would wait for its writer.
    const SaveData onDisk = SaveData::Deserialize(ReadSaveFile(), SaveFormat::JSON);
    ASSERT_NE(onDisk.Find(Probe1::Key("Level")), nullptr);
    EXPECT_EQ(std::get<int>(*onDisk.Find(Probe1::Key("Level"))), 10);
    EXPECT_EQ(LevelOnDisk(Probe1::Key("Level")), 10);
    EXPECT_EQ(LevelOnDisk(Probe2::Key("Level")), 20);
    // The backup is on disk too, not only in memory.
    engine::Prefs::Reset();
    // The reset above drops the preferences held in memory, so a backup found now has to come from
    // their file.
    EXPECT_TRUE(SaveSystem::HasBackup());
}

TEST_F(SaveBackgroundTest, ReturningReloadsEverySystemFromTheFileWrittenWhenItLeft) {
    SeedEarlierRun();
    Probe1* one = Orvo::GetSystem<Probe1>();
    Probe2* two = Orvo::GetSystem<Probe2>();
    one->level = 11;
    two->level = 22;
    engine::World::Get().SendApplicationPause(true);
    // Spoils the fields after the save, so that 11 and 22 can only come back through a reload.
    one->level = 0;
    two->level = 0;
    // The load at start-up has already been counted, so the test compares against these counts and
    // not against zero.
    int oneLoads = one->postLoadCount, twoLoads = two->postLoadCount;

    engine::World::Get().SendApplicationPause(false);
    EXPECT_EQ(one->level, 11);
    EXPECT_EQ(two->level, 22);
    EXPECT_EQ(one->postLoadCount, oneLoads + 1);
    EXPECT_EQ(two->postLoadCount, twoLoads + 1);
}

TEST_F(SaveBackgroundTest, TheReturnAnnouncedAtStartUpReloadsNothing) {
    SeedEarlierRun();
    Probe1* one = Orvo::GetSystem<Probe1>();
    auto* store = Orvo::GetSystem<SaveSystem>();
    EXPECT_TRUE(store->IsSessionFirstRead());
    one->level = 30;
    // No departure came before this return, and that is what makes it the start-up one. In the
    // test above a departure comes first, and there the very first return does reload.
    engine::World::Get().SendApplicationPause(false);
    EXPECT_FALSE(store->IsSessionFirstRead());
    // A reload would have put back the 5 from the seeded file.
    EXPECT_EQ(one->level, 30);
    EXPECT_EQ(one->postLoadCount, 1);

    // The next one is a real return.
    engine::World::Get().SendApplicationPause(true);
    one->level = 0;
    engine::World::Get().SendApplicationPause(false);
    EXPECT_EQ(one->level, 30);
}

// Without a seeded file this is a first run. The departure saves 8, and after the return the
// store's map holds 8 while the field keeps its newer 9: the values are in the map but are not
// pushed into the systems.
TEST_F(SaveBackgroundTest, OnAFirstRunReturningReloadsTheMapButAppliesNothing) {
    Probe1* one = Orvo::GetSystem<Probe1>();
    one->level = 8;
    engine::World::Get().SendApplicationPause(true);
    one->level = 9;
    engine::World::Get().SendApplicationPause(false);
    EXPECT_EQ(one->level, 9);
    EXPECT_EQ(Orvo::GetSystem<SaveSystem>()->Get<int>(Probe1::Key("Level")), 8);
}

TEST_F(SaveBackgroundTest, ThePeriodicSaveComesAtNinetySecondsAndNotBefore) {
    // Half a second is exact in binary, so the sum of the frames has no rounding error and the
    // 180th frame lands on 90 s exactly.
    runtime().SetFixedDelta(0.5f);
    Probe1* one = Orvo::GetSystem<Probe1>();
    one->level = 40;
    runtime().RunFrames(179);  // 89.5 s
    EXPECT_FALSE(SaveSystem::HasSave());
    runtime().Step();  // 90 s
    EXPECT_EQ(LevelOnDisk(Probe1::Key("Level")), 40);
    EXPECT_TRUE(std::filesystem::exists(engine::Prefs::FilePath()));

    // A second period shows that the timer starts again after it fires: the file keeps 40 through
    // 179.5 s and takes 41 at 180 s.
    one->level = 41;
    runtime().RunFrames(179);
    EXPECT_EQ(LevelOnDisk(Probe1::Key("Level")), 40);
    runtime().Step();  // 180 s
    EXPECT_EQ(LevelOnDisk(Probe1::Key("Level")), 41);
}

// Records which thread makes each change to the device.
class ThreadRecordingFiles : public testing_support::PowerLossFileSystem {
public:
    // This and the two overrides below record first and pass the call on afterwards, so an
    // operation that throws in the base class is still counted.
    Handle CreateNew(const std::filesystem::path& path) override {
        Record();
        return PowerLossFileSystem::CreateNew(path);
    }
    void Sync(Handle file) override {
        Record();
        PowerLossFileSystem::Sync(file);
    }
    void Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        Record();
        PowerLossFileSystem::Rename(from, to);
    }
    // Takes the lock because the writer's thread may be appending while a test asks.
    int ChangesOn(std::thread::id thread) {
        std::lock_guard lock(_mutex);
        return static_cast<int>(std::count(_threads.begin(), _threads.end(), thread));
    }
    int Changes() {
        std::lock_guard lock(_mutex);
        return static_cast<int>(_threads.size());
    }

private:
    // Runs on whichever thread makes the change, and that thread's id is what gets stored. The
    // mutex keeps the vector whole when two threads record at once.
    void Record() {
        std::lock_guard lock(_mutex);
        _threads.push_back(std::this_thread::get_id());
    }
    std::mutex _mutex;
    std::vector<std::thread::id> _threads;
};

TEST_F(SaveBackgroundTest, ThePeriodicSaveLeavesTheFilesToTheWritersThread) {
    auto device = std::make_shared<ThreadRecordingFiles>();
    // The new device needs the data folder before anything is saved to it, and it has to be
    // installed before the store is created so that all of the store's file work goes through it.
    // Making folders is not recorded, so this call does not count against the test's thread.
    device->CreateFolders(dataFolder());
    engine::SetFiles(device);
    runtime().SetFixedDelta(0.5f);
    Probe1* one = Orvo::GetSystem<Probe1>();
    one->level = 42;
    engine::Prefs::SetInt("Orvo.Test.Preference", 7);
    runtime().RunFrames(180);  // 90 s
    // The frame only hands the save over. Without this wait the counts and the file below could be
    // read half way through the write.
    SaveSystem::WaitForWrites();
    EXPECT_GE(device->Changes(), 6) << "the save file and the preferences, each created, flushed, renamed";
    // The frames run on this thread, so a single change made here would mean that the periodic
    // save had held up a frame with file work.
    EXPECT_EQ(device->ChangesOn(std::this_thread::get_id()), 0);
    const SaveData onDevice =
        SaveData::Deserialize(engine::ReadWholeFile(SaveSystem::SaveFullPath()), SaveFormat::JSON);
    ASSERT_NE(onDevice.Find(Probe1::Key("Level")), nullptr);
    EXPECT_EQ(std::get<int>(*onDevice.Find(Probe1::Key("Level"))), 42);
    engine::Prefs::Reset();
    EXPECT_EQ(engine::Prefs::GetInt("Orvo.Test.Preference", 0), 7);
}

TEST_F(SaveBackgroundTest, APeriodicSaveThatFailsIsLoggedOnceTheWriterIsDone) {
    runtime().SetFixedDelta(0.5f);
    // Creates the store before the folder takes the file's place, so start-up does not run into it
    // and only the periodic save does.
    Orvo::GetSystem<SaveSystem>();
    // A folder where the file should be: the file cannot be replaced.
    std::filesystem::create_directory(dataFolder() / "Save.dat");
    engine::LogCapture log;
    runtime().RunFrames(180);  // 90 s: the save is handed over
    while (!engine::FileWriter::Current().Idle()) std::this_thread::yield();
    runtime().Step();  // the frame after the writer ended tells of it
    EXPECT_TRUE(std::any_of(log.Entries().begin(), log.Entries().end(), [](const engine::LogEntry& e) {
        return e.type == engine::LogType::Warning && e.message.starts_with("Writing error: ");
    }));
}

TEST_F(SaveBackgroundTest, ThePeriodicSaveCountsGameTime) {
    runtime().SetFixedDelta(0.5f);
    Orvo::GetSystem<SaveSystem>();
    // Each frame now adds 0.25 s of game time: 359 frames give 89.75 s and the 360th gives 90 s,
    // though 180 s of unscaled time have passed by then.
    engine::Time::SetTimeScale(0.5f);
    runtime().RunFrames(359);  // 89.75 s of game time
    EXPECT_FALSE(SaveSystem::HasSave());
    runtime().Step();
    EXPECT_TRUE(SaveSystem::HasSave());
}

TEST_F(SaveBackgroundTest, ReturningFromTheBackgroundStartsTheCountOver) {
    SeedEarlierRun();
    runtime().SetFixedDelta(0.5f);
    Probe1* one = Orvo::GetSystem<Probe1>();
    runtime().RunFrames(120);  // 60 s
    engine::World::Get().SendApplicationPause(true);
    engine::World::Get().SendApplicationPause(false);
    // Set after the return, because the reload would have replaced it with the saved 5.
    one->level = 77;
    runtime().RunFrames(120);  // 120 s: 90 s after start, 60 s after the return
    // The 5 was written on leaving. A count that ran on from the start would have fired at 90 s
    // and saved 77.
    EXPECT_EQ(LevelOnDisk(Probe1::Key("Level")), 5);
    runtime().RunFrames(60);  // 90 s after the return
    EXPECT_EQ(LevelOnDisk(Probe1::Key("Level")), 77);
}

TEST_F(SaveBackgroundTest, WithPeriodicSavingOffNothingIsWrittenOnATimer) {
    runtime().SetFixedDelta(0.5f);
    {
        engine::World::BuildScope build;
        // The flag is set while the build scope is still open, before the store is first asked
        // for. The check after it confirms that the store in use is the one without a timer.
        engine::SceneObject::Create("Save")->AddComponent<SaveSystem>()->hibritSave = false;
    }
    EXPECT_FALSE(Orvo::GetSystem<SaveSystem>()->IsHibritSaveRunning());
    // 400 frames are 200 s, more than two full periods.
    runtime().RunFrames(400);
    EXPECT_FALSE(SaveSystem::HasSave());
}

TEST_F(SaveBackgroundTest, DestroyingTheStoreWritesNothing) {
    auto* store = Orvo::GetSystem<SaveSystem>();
    // Gives the store something unsaved, so a write on destruction would leave a file. The store
    // pointer must not be used once its scene object is destroyed.
    store->Set("Orvo.Test.Count", 1);
    engine::DestroyImmediate(&store->sceneObject());
    EXPECT_FALSE(SaveSystem::HasSave());
    EXPECT_EQ(SaveSystem::Savables().size(), 1u);  // only the application system is left
}

}  // namespace
