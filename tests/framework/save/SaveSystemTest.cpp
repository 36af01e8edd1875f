// The save store: reading the file or the backup, first runs, typed access, writing and its
// failures, deleting.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "framework/core/AppSystem.h"
#include "framework/core/Orvo.h"
#include "framework/save/Base64.h"
#include "framework/save/SaveSystem.h"
#include "framework/save/Texture2DSaveable.h"
#include "framework/support/ProbeSystem.h"

namespace {

using engine::LogType;
using orvo::Orvo;
using orvo::SaveData;
using orvo::SaveFormat;
using orvo::SaveSystem;
using Probe1 = probe::Probe<1>;

// Checks the save store through real start-ups. Where a test needs a save file or a backup it puts
// it in place first, because the first Orvo::GetSystem call brings the store up and loads the
// systems from what it finds; a LogCapture meant to see the start-up messages has to exist by then
// too. Values go from the systems into the store, and Write takes them on to the file and to the
// backup, a Base64 string in the preferences. Tests that need a restart call NewProcess and fetch
// their systems again.
bool StartsWithEntry(const engine::LogCapture& log, LogType type, std::string_view prefix) {
    for (const auto& e : log.Entries())
        if (e.type == type && e.message.starts_with(prefix)) return true;
    return false;
}

// Index of the first entry starting with prefix, or -1.
int IndexOf(const engine::LogCapture& log, std::string_view prefix) {
    // The position lets a test compare which of two messages came first. Callers assert that the
    // result is not negative before indexing with it, since -1 cast to size_t would be far out of
    // range.
    const auto& entries = log.Entries();
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].message.starts_with(prefix)) return static_cast<int>(i);
    return -1;
}

// Both values differ from the probe's defaults, 3 and "default", so a test can tell loaded data
// from a system left at its defaults.
SaveData LevelSeven() {
    SaveData data;
    data.Set(Probe1::Key("Level"), 7);
    data.Set(Probe1::Key("Title"), std::string("from file"));
    return data;
}

class SaveSystemTest : public probe::SystemsTest {
protected:
    // Builds the backup in the form the store reads: serialised, then Base64, because a preference
    // holds text and serialised bytes need not be text. A failed ASSERT ends this helper alone;
    // the calling test runs on, already marked as failed.
    void StoreBackup(const SaveData& data, SaveFormat format = SaveFormat::JSON) {
        engine::Prefs::SetString(SaveSystem::SavePrefsBackupKey(), orvo::Base64Encode(data.Serialize(format)));
        ASSERT_TRUE(engine::Prefs::Save());
    }
};

TEST_F(SaveSystemTest, FirstRunWithNeitherFileNorBackup) {
    engine::LogCapture log;
    Probe1* probe = Orvo::GetSystem<Probe1>();
    auto* store = Orvo::GetSystem<SaveSystem>();
    EXPECT_TRUE(store->IsFirstRun());
    EXPECT_TRUE(log.Contains(LogType::Log, "First run..."));
    // Nothing was loaded, so the probe gets no post-load call; its level of 3 comes from its own
    // defaults.
    EXPECT_EQ(probe->postLoadCount, 0);
    EXPECT_EQ(probe->level, 3);
    // The defaults are in the store and reach the file at the first write.
    EXPECT_FALSE(SaveSystem::HasSave());
    store->Write();
    SaveData written = SaveData::Deserialize(ReadSaveFile(), SaveFormat::JSON);
    EXPECT_EQ(std::get<int>(*written.Find(Probe1::Key("Level"))), 3);
    EXPECT_EQ(std::get<std::string>(*written.Find(Probe1::Key("Title"))), "default");
}

TEST_F(SaveSystemTest, AnExistingFileIsLoadedIntoTheSystems) {
    SeedSaveFile(LevelSeven());
    engine::LogCapture log;
    Probe1* probe = Orvo::GetSystem<Probe1>();
    EXPECT_FALSE(Orvo::GetSystem<SaveSystem>()->IsFirstRun());
    EXPECT_FALSE(log.Contains(LogType::Log, "First run..."));
    EXPECT_EQ(probe->level, 7);
    EXPECT_EQ(probe->title, "from file");
    EXPECT_EQ(probe->postLoadCount, 1);
}

TEST_F(SaveSystemTest, ACorruptFileFallsBackToTheBackup) {
    // Opens like a JSON object but cannot be parsed, so the file is there and its reading fails,
    // which is another path than having no file.
    WriteSaveFile({'{', 'n', 'o', 't', ' ', 'j', 's', 'o', 'n'});
    StoreBackup(LevelSeven());
    engine::LogCapture log;
    Probe1* probe = Orvo::GetSystem<Probe1>();
    // The failed file has to be reported before the backup is tried, so positions are compared and
    // not just the presence of both messages.
    int reading = IndexOf(log, "Reading error: ");
    int fromBackup = IndexOf(log, "Reading save data from the stored preferences: House_BACKUP");
    ASSERT_GE(reading, 0);
    EXPECT_EQ(log.Entries()[static_cast<size_t>(reading)].type, LogType::Warning);
    EXPECT_GT(fromBackup, reading);
    // A restored backup counts as an earlier run: there is no first-run message, and the probe
    // gets one post-load call as it does with a good file.
    EXPECT_FALSE(log.Contains(LogType::Log, "First run..."));
    EXPECT_EQ(probe->level, 7);
    EXPECT_EQ(probe->postLoadCount, 1);
}

TEST_F(SaveSystemTest, AnEmptyFileFallsBackToTheBackup) {
    // A file of zero bytes exists but holds no JSON document, so it takes the same route as a
    // corrupt one.
    WriteSaveFile({});
    StoreBackup(LevelSeven());
    EXPECT_EQ(Orvo::GetSystem<Probe1>()->level, 7);
}

TEST_F(SaveSystemTest, ACorruptFileWithoutBackupStartsFromDefaults) {
    WriteSaveFile({0xff, 0x00, 0x13});
    engine::LogCapture log;
    Probe1* probe = Orvo::GetSystem<Probe1>();
    int reading = IndexOf(log, "Reading error: ");
    int firstRun = IndexOf(log, "First run...");
    ASSERT_GE(reading, 0);
    // A message longer than its prefix shows that a cause follows, without tying the test to the
    // parser's wording.
    EXPECT_GT(log.Entries()[static_cast<size_t>(reading)].message.size(), std::string("Reading error: ").size());
    EXPECT_GT(firstRun, reading);
    EXPECT_TRUE(Orvo::GetSystem<SaveSystem>()->IsFirstRun());
    EXPECT_EQ(probe->level, 3);
}

TEST_F(SaveSystemTest, AFileInTheOtherFormatIsTreatedAsUnreadable) {
    // The store reads with the format from the settings and does not try the other one. With no
    // backup either, the 7 in the file is not seen and the default 3 stays.
    SeedSaveFile(LevelSeven(), SaveFormat::Binary);
    engine::LogCapture log;
    EXPECT_EQ(Orvo::GetSystem<Probe1>()->level, 3);  // the application settings say JSON
    EXPECT_TRUE(StartsWithEntry(log, LogType::Warning, "Reading error: "));
}

// One unusable backup text and its label. GoogleTest finds PrintTo by argument-dependent lookup
// and shows the label in place of the raw members. The label also ends the test's name, so it has
// to be unique and made of letters, digits or underscores.
struct BadBackup {
    const char* name;
    std::string text;
    friend void PrintTo(const BadBackup& b, std::ostream* os) { *os << b.name; }
};

// WithParamInterface adds GetParam to the existing fixture; TestWithParam would bring in a second
// testing::Test base.
class SaveSystemBadBackupTest : public SaveSystemTest, public testing::WithParamInterface<BadBackup> {};

TEST_P(SaveSystemBadBackupTest, AnUnusableBackupLeavesAUsableStoreAsOnAFirstRun) {
    // No save file is written here, so the backup is the one source left to the start-up, and its
    // failure leaves the defaults.
    engine::Prefs::SetString(SaveSystem::SavePrefsBackupKey(), GetParam().text);
    engine::LogCapture log;
    Probe1* probe = nullptr;
    ASSERT_NO_THROW(probe = Orvo::GetSystem<Probe1>());
    auto* store = Orvo::GetSystem<SaveSystem>();
    EXPECT_TRUE(StartsWithEntry(log, LogType::Warning, "Backup reading error: "));
    EXPECT_TRUE(log.Contains(LogType::Log, "First run..."));
    EXPECT_TRUE(store->IsFirstRun());
    EXPECT_EQ(probe->level, 3);
    // Starting without an exception is not enough: after the failed read the store still has to
    // take a value, give it back and write a file.
    store->Set("Orvo.Test.After", 5);
    EXPECT_EQ(store->Get<int>("Orvo.Test.After"), 5);
    store->Write();
    EXPECT_TRUE(SaveSystem::HasSave());
}

// The texts fail at different stages. The first two are not valid Base64: one has characters
// outside the alphabet, the other five characters where padded Base64 comes in groups of four. The
// last two decode well and fail afterwards, one as a JSON array where a map of keys is needed, the
// other as bytes that are not JSON.
INSTANTIATE_TEST_SUITE_P(
    Backups, SaveSystemBadBackupTest,
    testing::Values(BadBackup{"NotBase64", "%%% not base64 %%%"}, BadBackup{"BadLength", "QUJD="},
                    BadBackup{"NotASaveMap", orvo::Base64Encode(std::vector<uint8_t>{'[', '1', ']'})},
                    BadBackup{"Garbage", orvo::Base64Encode(std::vector<uint8_t>{0xde, 0xad, 0xbe, 0xef})}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(SaveSystemTest, SetDefaultNeverOverwritesAStoredValue) {
    SeedSaveFile(LevelSeven());
    auto* store = Orvo::GetSystem<SaveSystem>();
    store->SetDefault(Probe1::Key("Level"), 100);
    EXPECT_EQ(store->Get<int>(Probe1::Key("Level")), 7);
    // The first default is stored because the key is new; the second finds 100 there and leaves
    // it.
    store->SetDefault("Orvo.Test.Fresh", 100);
    store->SetDefault("Orvo.Test.Fresh", 200);
    EXPECT_EQ(store->Get<int>("Orvo.Test.Fresh"), 100);
    // A system whose default changed still gets the stored value.
    Probe1::onSetDefaults = [](Probe1& p) { p.level = 50; };
    // The hook has to be set before the probe is first fetched, as its defaults are offered to the
    // store while it comes up. The offered 50 meets the stored 7 and gives way, in the probe and
    // in the store.
    EXPECT_EQ(Orvo::GetSystem<Probe1>()->level, 7);
    EXPECT_EQ(store->Get<int>(Probe1::Key("Level")), 7);
}

TEST_F(SaveSystemTest, EmptyKeysAndMissingValuesStoreNothing) {
    auto* store = Orvo::GetSystem<SaveSystem>();
    // Counted after the start-up, so entries stored while coming up do not disturb the comparison.
    size_t before = store->Data().Count();
    engine::LogCapture log;
    store->Set("", 5);
    EXPECT_TRUE(log.Contains(LogType::Warning, "Key is null or empty"));
    store->Set("Orvo.Test.Text", static_cast<const char*>(nullptr));
    store->Set("Orvo.Test.Picture", std::shared_ptr<orvo::Texture2DSaveable>());
    // One warning for each refused call: the empty key, the null text and the null picture.
    EXPECT_EQ(log.Count(LogType::Warning), 3);
    EXPECT_TRUE(log.Contains(LogType::Warning, "Value is null"));
    EXPECT_EQ(store->Data().Count(), before);
    std::shared_ptr<orvo::Texture2DSaveable> picture;
    EXPECT_FALSE(store->TryGetDirectWritable("Orvo.Test.Picture", picture));

    log.Clear();
    // Reading with an empty key does not throw: the caller's own fallback, 9, comes back with a
    // warning.
    EXPECT_EQ(store->Get<int>("", 9), 9);
    EXPECT_TRUE(log.Contains(LogType::Warning, "Key is null or empty. Returning default value for requested type."));
}

TEST_F(SaveSystemTest, NumbersWithoutAFiniteValueAreRefused) {
    auto* store = Orvo::GetSystem<SaveSystem>();
    engine::LogCapture log;
    store->Set("Orvo.Test.Nan", std::nan(""));
    // One infinite field is enough to refuse the whole record; the finite 0 beside it is not
    // stored alone.
    store->Set("Orvo.Test.Inf", orvo::ScoreRecord{INFINITY, 0});
    EXPECT_FALSE(store->Data().Contains("Orvo.Test.Nan"));
    EXPECT_FALSE(store->Data().Contains("Orvo.Test.Inf"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "Value of 'Orvo.Test.Nan' is not a finite number; nothing is stored."));
    // So a write stays readable.
    store->Write();
    EXPECT_NO_THROW(SaveData::Deserialize(ReadSaveFile(), SaveFormat::JSON));
}

TEST_F(SaveSystemTest, ReadingAKeyAsAnotherKindIsRaised) {
    auto* store = Orvo::GetSystem<SaveSystem>();
    store->Set("Orvo.Test.Count", 3);
    store->Set("Orvo.Test.Name", std::string("x"));
    // Kinds are not converted into each other: even the int 3, which a double holds exactly, is
    // refused as a double.
    EXPECT_THROW(store->Get<bool>("Orvo.Test.Count"), orvo::SaveValueTypeError);
    EXPECT_THROW(store->Get<double>("Orvo.Test.Count"), orvo::SaveValueTypeError);
    EXPECT_THROW(store->Get<orvo::NameList>("Orvo.Test.Name"), orvo::SaveValueTypeError);
    try {
        store->Get<int>("Orvo.Test.Name");
        FAIL() << "no exception";
    } catch (const orvo::SaveValueTypeError& e) {
        EXPECT_STREQ(e.what(), "The saved value of 'Orvo.Test.Name' is a string, not an int.");
    }
    // A float reads the number kind.
    store->Set("Orvo.Test.Ratio", 0.25f);
    // 0.25 is a power of two, exact in both float and double, so plain equality holds for both
    // reads.
    EXPECT_EQ(store->Get<double>("Orvo.Test.Ratio"), 0.25);
    EXPECT_EQ(store->Get<float>("Orvo.Test.Ratio"), 0.25f);
}

TEST_F(SaveSystemTest, AWriteFailureStillRefreshesTheBackup) {
    auto* store = Orvo::GetSystem<SaveSystem>();
    store->Set("Orvo.Test.Count", 41);
    // The picture gets a file of its own under the direct path, which shows below that a failed
    // main write stops the other files too.
    store->Set("Orvo.Test.Picture",
               std::make_shared<orvo::Texture2DSaveable>(std::make_shared<engine::Texture2D>(4, 4)));
    // A folder where the file should be: the file cannot be replaced.
    std::filesystem::create_directory(dataFolder() / "Save.dat");
    engine::LogCapture log;
    store->Write();
    EXPECT_TRUE(StartsWithEntry(log, LogType::Warning, "Writing error: "));
    // Comparing with a fresh serialisation shows that the backup holds the values of this write,
    // 41 among them, and not those of an earlier one.
    EXPECT_EQ(engine::Prefs::GetString(SaveSystem::SavePrefsBackupKey()),
              orvo::Base64Encode(store->Data().Serialize(SaveFormat::JSON)));
    // The rest of the files were not written either.
    EXPECT_FALSE(std::filesystem::exists(SaveSystem::GetDirectWriteablePath("Orvo.Test.Picture")));
    // And the next run reads the backup, once the preferences are flushed.
    engine::Prefs::Save();
    // With the folder gone there is nothing at the save path, so the restart can take 41 only from
    // the backup.
    std::filesystem::remove(dataFolder() / "Save.dat");
    NewProcess();
    EXPECT_EQ(Orvo::GetSystem<SaveSystem>()->Get<int>("Orvo.Test.Count"), 41);
}

TEST_F(SaveSystemTest, WriteReplacesTheFileWholeAndLeavesNoTemporaryFile) {
    auto* store = Orvo::GetSystem<SaveSystem>();
    store->Set("Orvo.Test.Count", 1);
    store->Write();
    // The second write meets a file that is already there; reading it back has to give 2, not the
    // 1 of the first write.
    store->Set("Orvo.Test.Count", 2);
    store->Write();
    EXPECT_EQ(std::get<int>(*SaveData::Deserialize(ReadSaveFile(), SaveFormat::JSON).Find("Orvo.Test.Count")), 2);
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder()))
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
}

TEST_F(SaveSystemTest, DeleteSaveRemovesTheFileAndTheDirectFilesOnly) {
    auto* store = Orvo::GetSystem<SaveSystem>();
    store->Set("Orvo.Test.Count", 1);
    store->Set("Picture", std::make_shared<orvo::Texture2DSaveable>(std::make_shared<engine::Texture2D>(2, 2)));
    store->Write();
    ASSERT_TRUE(std::filesystem::exists(SaveSystem::GetDirectWriteablePath("Picture")));
    engine::LogCapture log;
    SaveSystem::DeleteSave();
    EXPECT_FALSE(SaveSystem::HasSave());
    // An empty key gives the folder of the direct files, so this checks that the whole folder is
    // gone and not just the picture's file.
    EXPECT_FALSE(std::filesystem::exists(SaveSystem::GetDirectWriteablePath("")));
    EXPECT_TRUE(log.Contains(LogType::Warning, "Save deleted successfully: " + SaveSystem::SaveFullPath().string()));
    EXPECT_TRUE(SaveSystem::HasBackup());
    // Deleting acts on the disk and not on the running store, which still holds its values in
    // memory.
    EXPECT_EQ(store->Get<int>("Orvo.Test.Count"), 1);

    log.Clear();
    SaveSystem::DeleteSave();  // nothing there: nothing done, nothing said
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SaveSystemTest, DeleteBackupRemovesThePreferenceAndFlushes) {
    auto* store = Orvo::GetSystem<SaveSystem>();
    store->Write();
    // Puts the backup on disk first, so that the check after Reset passes only if DeleteBackup
    // flushed the removal as well.
    engine::Prefs::Save();
    ASSERT_TRUE(SaveSystem::HasBackup());
    engine::LogCapture log;
    SaveSystem::DeleteBackup();
    EXPECT_FALSE(SaveSystem::HasBackup());
    EXPECT_TRUE(log.Contains(LogType::Warning, "Backup deleted successfully: House_BACKUP"));
    engine::Prefs::Reset();  // read the file again
    EXPECT_FALSE(SaveSystem::HasBackup());
}

TEST_F(SaveSystemTest, PathsAndKeysFollowTheDataFolderAndTheProduct) {
    // The backup key is worked out from the product name at the call, so a change made here shows
    // at once.
    engine::Application::Facts().productName = "Rooms";
    EXPECT_EQ(SaveSystem::SavePrefsBackupKey(), "Rooms_BACKUP");
    EXPECT_EQ(SaveSystem::SaveFullPath(), dataFolder() / "Save.dat");
    EXPECT_EQ(SaveSystem::GetDirectWriteablePath(""), dataFolder() / "DirectPath");
    EXPECT_EQ(SaveSystem::GetDirectWriteablePath("Photo"), dataFolder() / "DirectPath" / "Photo.dat");
}

TEST_F(SaveSystemTest, NullObjectsAreReportedAndIgnored) {
    auto* store = Orvo::GetSystem<SaveSystem>();
    engine::LogCapture log;
    // The cast gives the null a type, and the messages take the name from that type. Both saving
    // messages put it in upper case, the loading one leaves it as it is.
    store->SaveDefaults(static_cast<Probe1*>(nullptr));
    store->Load(static_cast<Probe1*>(nullptr));
    store->Save(static_cast<Probe1*>(nullptr));
    EXPECT_TRUE(log.Contains(LogType::Warning, "Saving defaults error: PROBE.PROBE<1> is null."));
    EXPECT_TRUE(log.Contains(LogType::Warning, "Loading error: probe.Probe<1> is null."));
    EXPECT_TRUE(log.Contains(LogType::Warning, "Saving error: PROBE.PROBE<1> is null."));
}

TEST_F(SaveSystemTest, TheStoreListsEveryObjectItMetOnceInOrder) {
    auto* store = Orvo::GetSystem<SaveSystem>();
    Probe1* one = Orvo::GetSystem<Probe1>();
    auto* two = Orvo::GetSystem<probe::Probe<2>>();
    // Both probes were met when they were fetched, so saving one and loading the other must not
    // list them again.
    store->Save(one);
    store->Load(two);
    // Reading the first time brought the application system up for the file's format.
    std::vector<orvo::ISavable*> expected{store, Orvo::GetSystem<orvo::AppSystem>(), one, two};
    EXPECT_EQ(SaveSystem::Savables(), expected);
}

TEST_F(SaveSystemTest, SaveAllAndLoadAllVisitEverySystem) {
    // Loading this file at start-up gives the probe its first post-load call and LoadAll gives the
    // second, hence the count of 2 at the end.
    SeedSaveFile(LevelSeven());
    Probe1* one = Orvo::GetSystem<Probe1>();
    auto* two = Orvo::GetSystem<probe::Probe<2>>();
    auto* store = Orvo::GetSystem<SaveSystem>();
    one->level = 20;
    two->level = 30;
    store->SaveAll();
    EXPECT_EQ(one->preSaveCount, 1);
    EXPECT_EQ(store->Get<int>(Probe1::Key("Level")), 20);
    EXPECT_EQ(store->Get<int>(probe::Probe<2>::Key("Level")), 30);
    // With the fields zeroed, 20 and 30 can come back only from the store.
    one->level = 0;
    two->level = 0;
    store->LoadAll();
    EXPECT_EQ(one->level, 20);
    EXPECT_EQ(two->level, 30);
    EXPECT_EQ(one->postLoadCount, 2);
}

}  // namespace
