// Save files that were damaged or edited by hand: every one is a warning and a start, with the
// backup's values where it has them and the defaults where it has not; and what an interrupted
// write of an earlier run left beside the files is cleared away without following links.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "framework/core/AppSystem.h"
#include "framework/core/Orvo.h"
#include "framework/save/Base64.h"
#include "framework/save/SaveSystem.h"
#include "framework/support/ProbeSystem.h"

namespace {

using engine::LogType;
using nlohmann::json;
using orvo::Orvo;
using orvo::SaveData;
using orvo::SaveFormat;
using orvo::SaveSystem;
using Probe1 = probe::Probe<1>;

// Matches only the start of a message, for warnings whose tail is a parser's or the system's own
// wording. Where the full text is known, the tests use LogCapture::Contains.
bool Logged(const engine::LogCapture& log, LogType type, std::string_view start) {
    for (const auto& e : log.Entries())
        if (e.type == type && e.message.starts_with(start)) return true;
    return false;
}

std::vector<uint8_t> Bytes(std::string_view text) { return std::vector<uint8_t>(text.begin(), text.end()); }

class DamagedSaveTest : public probe::SystemsTest {
protected:
    // Saves the backup to disk and then starts a new process, so the code under test has to read
    // it back from the stored preferences. Objects made earlier in the test do not survive this
    // call. A failed assertion only leaves this helper; the calling test runs on.
    void StoreBackup(const std::vector<uint8_t>& bytes) {
        engine::Prefs::SetString(SaveSystem::SavePrefsBackupKey(), orvo::Base64Encode(bytes));
        ASSERT_TRUE(engine::Prefs::Save());
        NewProcess();
    }
    // Call this after StoreBackup, whose new process would discard the object, and before the
    // first GetSystem, so that the format is set by the time the save file is read.
    static void UseBinaryFormat() {
        engine::World::BuildScope build;
        engine::SceneObject::Create("App")->AddComponent<orvo::AppSystem>()->appSettings.saveFormat =
            SaveFormat::Binary;
    }
};

struct WrongKind {
    const char* what;
    const char* file;    // the save file's text
    const char* backup;  // the backup's text, or null for none
    int level;           // what the probe starts with
    const char* warning;
};

TEST_F(DamagedSaveTest, AValueOfTheWrongKindIsWarnedAboutAndTakenFromTheBackupOrTheDefault) {
    // The expected level tells the source of the value: 4 comes from the backup, 3 is the probe's
    // default and 8 comes from the file itself. The sources are tried in the order file, backup,
    // default.
    const WrongKind cases[] = {
        {"a string for an int, the backup holds an int", R"({"Orvo.Probe1.Level": "four"})",
         R"({"Orvo.Probe1.Level": 4})", 4,
         "The saved value of 'Orvo.Probe1.Level' is a string, not an int. The value is damaged; the backup's value is "
         "used."},
        {"a float for an int, no backup", R"({"Orvo.Probe1.Level": 4.5})", nullptr, 3,
         "The saved value of 'Orvo.Probe1.Level' is a number, not an int. The value is damaged; the default is used."},
        {"the backup no better", R"({"Orvo.Probe1.Level": true})", R"({"Orvo.Probe1.Level": "x"})", 3,
         "The saved value of 'Orvo.Probe1.Level' is a bool, not an int. The value is damaged; the default is used."},
        {"an unreadable file, a backup of the wrong kind", "{not json", R"({"Orvo.Probe1.Level": ["x"]})", 3,
         "The saved value of 'Orvo.Probe1.Level' is a list of names, not an int. The value is damaged; the default is "
         "used."},
        {"a float field beyond float range", R"({"Orvo.Probe1.Level": 8, "Orvo.Probe1.Ratio": 1e300})", nullptr, 8,
         "The saved value of 'Orvo.Probe1.Ratio' is a number beyond the float range, not a number. The value is "
         "damaged; the default is used."},
    };
    for (const WrongKind& c : cases) {
        SCOPED_TRACE(c.what);
        NewProcess();
        // The backup of the case before lives in this file. Removing it between two restarts keeps
        // it from carrying over, either on disk or in memory.
        std::filesystem::remove(dataFolder() / "Preferences.json");
        NewProcess();
        if (c.backup) StoreBackup(Bytes(c.backup));
        WriteSaveFile(Bytes(c.file));
        engine::LogCapture log;
        Probe1* probe = nullptr;
        ASSERT_NO_THROW(probe = Orvo::GetSystem<Probe1>());
        ASSERT_NE(probe, nullptr);
        EXPECT_EQ(probe->level, c.level);
        // In the last case 1e300 is far above the largest float, about 3.4e38, so ratio falls back
        // to 0.25 while level 8 from the same file is kept: a wrong value costs only itself, not
        // the file.
        EXPECT_FLOAT_EQ(probe->ratio, 0.25f);
        EXPECT_TRUE(log.Contains(LogType::Warning, c.warning));
        // The store holds the value the system took, so the next save writes a sound file.
        auto* store = Orvo::GetSystem<SaveSystem>();
        EXPECT_EQ(store->Get<int>(Probe1::Key("Level")), c.level);
        ASSERT_NO_THROW(store->SaveAll());
        ASSERT_NO_THROW(store->Write());
        // Reads the written file afresh. std::get throws if the value was stored as another type,
        // so this checks the kind as well as the number.
        EXPECT_EQ(std::get<int>(*SaveData::Deserialize(ReadSaveFile(), SaveFormat::JSON).Find(Probe1::Key("Level"))),
                  c.level);
    }
}

TEST_F(DamagedSaveTest, ARepeatedKeyMakesTheFileDamagedAndTheBackupIsUsed) {
    StoreBackup(Bytes(R"({"Orvo.Probe1.Level": 4})"));
    // The last of the two would win and take the player back from 4 to 1.
    WriteSaveFile(Bytes(R"({"Orvo.Probe1.Level": 4, "Orvo.Probe1.Level": 1})"));
    engine::LogCapture log;
    EXPECT_EQ(Orvo::GetSystem<Probe1>()->level, 4);
    const std::string file = (dataFolder() / "Save.dat").string();
    EXPECT_TRUE(log.Contains(LogType::Warning, "Reading error: '" + file +
                                                   "' is damaged: Orvo.Probe1.Level: the key 'Orvo.Probe1.Level' "
                                                   "appears more than once"));
    // The level of 4 alone would prove little, since the first of the two entries in the file is
    // also 4. This warning shows that the backup was read.
    EXPECT_TRUE(Logged(log, LogType::Warning, "Reading save data from the stored preferences"));
}

TEST_F(DamagedSaveTest, ReadingErrorsNameTheSaveFile) {
    WriteSaveFile(Bytes("{\"Orvo.Probe1.Level\": "));
    engine::LogCapture log;
    Orvo::GetSystem<Probe1>();
    const std::string file = (dataFolder() / "Save.dat").string();
    EXPECT_TRUE(Logged(log, LogType::Warning, "Reading error: '" + file + "' is damaged: parse error at line 1"));
    // With an unreadable file and no backup there is nothing to load, so the start counts as a
    // first run.
    EXPECT_TRUE(log.Contains(LogType::Log, "First run..."));

    NewProcess();
    std::filesystem::remove(dataFolder() / "Save.dat");
    // A directory under the save file's name exists but cannot be read as a file, which gives the
    // other kind of reading error: cannot be read, as opposed to damaged.
    std::filesystem::create_directory(dataFolder() / "Save.dat");
    engine::LogCapture next;  // a capture listens to the context it was made in
    Orvo::GetSystem<Probe1>();
    EXPECT_TRUE(Logged(next, LogType::Warning, "Reading error: Cannot read '" + file + "'"));
}

TEST_F(DamagedSaveTest, ABinarySaveHoldingANumberThatIsNotFiniteIsDamagedAndTheGameStillSaves) {
    // MessagePack can carry these values and JSON has no notation for them, so the test needs the
    // binary format.
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(bad);
        NewProcess();
        StoreBackup(json::to_msgpack(json{{"Orvo.Probe1.Level", 6}, {"Orvo.Probe1.Coins", 2.5}}));
        WriteSaveFile(json::to_msgpack(json{{"Orvo.Probe1.Level", 9}, {"Orvo.Probe1.Coins", bad}}));
        engine::LogCapture log;
        UseBinaryFormat();
        Probe1* probe = Orvo::GetSystem<Probe1>();
        // The file's level of 9 is sound in itself but is not used: a number that is not finite
        // rejects the whole file, unlike a value of the wrong kind, and both values come from the
        // backup.
        EXPECT_EQ(probe->level, 6);
        EXPECT_EQ(probe->coins, 2.5);
        EXPECT_TRUE(Logged(log, LogType::Warning, "Reading error: '"));
        // Going to the background saves; with the bad number in memory this threw and ended the program.
        ASSERT_NO_THROW(engine::World::Get().SendApplicationPause(true));
        EXPECT_EQ(
            std::get<double>(*SaveData::Deserialize(ReadSaveFile(), SaveFormat::Binary).Find(Probe1::Key("Coins"))),
            2.5);
    }
}

// Text that is not UTF-8 has no JSON form: stored, it would make every later write fail.
TEST_F(DamagedSaveTest, TextThatIsNotUtf8IsNeitherStoredNorRead) {
    auto* store = Orvo::GetSystem<SaveSystem>();
    engine::LogCapture log;
    // The byte 0xff never occurs in UTF-8, and 0xc0 0x80 is an overlong form, which is invalid
    // too. One bad name refuses the whole list, and a bad key is refused even with a sound value,
    // so the three calls give three warnings.
    store->Set("Orvo.Test.Name", std::string("bad \xff byte"));
    store->Set("Orvo.Test.Names", orvo::NameList{"fine", "\xc0\x80"});
    store->Set(std::string("Orvo.\xff"), 1);
    EXPECT_EQ(log.Count(LogType::Warning), 3);
    EXPECT_FALSE(store->Data().Contains("Orvo.Test.Name"));
    EXPECT_FALSE(store->Data().Contains("Orvo.Test.Names"));
    ASSERT_NO_THROW(store->Write());
    const std::vector<uint8_t> binary = {0x81, 0xa1, 'k', 0xa2, 'o', 0xff};
    // Reading refuses such text with an exception, whereas storing it is refused with a warning.
    EXPECT_THROW(SaveData::Deserialize(binary, SaveFormat::Binary), std::exception);
}

TEST_F(DamagedSaveTest, ASystemMadeAgainInAFirstRunKeepsWhatTheFirstOneStored) {
    Probe1* first = Orvo::GetSystem<Probe1>();
    ASSERT_TRUE(Orvo::GetSystem<SaveSystem>()->IsFirstRun());
    // The new level is set only on the probe. No save is asked for before the object is destroyed,
    // so the replacement can see 12 only if the value reaches the store as the first probe goes
    // away.
    first->level = 12;
    engine::Destroy(&first->sceneObject());
    // Lets the destruction finish, so that the next GetSystem makes a new probe.
    runtime().Step();

    Probe1* replacement = Orvo::GetSystem<Probe1>();
    EXPECT_EQ(replacement->level, 12);
    auto* store = Orvo::GetSystem<SaveSystem>();
    store->SaveAll();
    EXPECT_EQ(store->Get<int>(Probe1::Key("Level")), 12);
    // A class met for the first time still keeps its defaults, as on every first run.
    EXPECT_EQ(Orvo::GetSystem<probe::Probe<2>>()->postLoadCount, 0);
}

TEST_F(DamagedSaveTest, LeftoversOfAnInterruptedWriteAreRemovedAtStartAndLinksAreNotFollowed) {
    const std::filesystem::path data = dataFolder();
    // Opening an output file does not create its directory, so DirectPath must exist before the
    // leftover in it is written.
    std::filesystem::create_directories(data / "DirectPath");
    const std::filesystem::path outside = data / "outside.txt";
    std::ofstream(outside) << "not the game's";
    // The link sits at a temporary name and points to a file that must survive. Writing through it
    // would overwrite outside.txt; removing the link itself leaves the target alone.
    std::filesystem::create_symlink(outside, data / "Save.dat.tmp");
    // The removable names are a known file's name, six letters or digits, and .tmp. Below,
    // far-too-long breaks the six-character part, and Other.dat has the right shape but is not a
    // file the game writes.
    for (const char* name : {"Save.dat.a1B2c3.tmp", "Preferences.json.Zz9Zz9.tmp", "DirectPath/picture.dat.q1w2e3.tmp"})
        std::ofstream(data / name) << "half";
    // Not leftovers of ours: another program's files, and names the writer never makes.
    for (const char* name : {"notes.tmp", "Save.dat.far-too-long.tmp", "Other.dat.a1B2c3.tmp"})
        std::ofstream(data / name) << "keep";

    Orvo::GetSystem<SaveSystem>()->Write();
    // Gives the preferences something to save, so that their file is written in this run as well
    // as the save file.
    engine::Prefs::SetInt("Probe", 1);
    engine::Prefs::Save();

    for (const char* gone :
         {"Save.dat.tmp", "Save.dat.a1B2c3.tmp", "Preferences.json.Zz9Zz9.tmp", "DirectPath/picture.dat.q1w2e3.tmp"})
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(data / gone))) << gone;
    for (const char* kept : {"notes.tmp", "Save.dat.far-too-long.tmp", "Other.dat.a1B2c3.tmp"})
        EXPECT_TRUE(std::filesystem::exists(data / kept)) << kept;
    std::ifstream in(outside);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // Unchanged text shows that nothing was written through the link and that its target was not
    // emptied.
    EXPECT_EQ(text, "not the game's");
}

}  // namespace
