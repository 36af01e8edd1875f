// Stored preferences: typed values by key, kept in memory until saved, saved whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "support/WorldTest.h"

namespace {

using engine::Prefs;
using PrefsTest = testing_support::WorldTest;

// Exercises the static Prefs store against a real Preferences.json in the fixture's data folder.
// The usual path is to set values, Save them and then Reset, which drops the memory state so that
// the next read has to come from the file. Other cases write the file by hand first; it is read at
// the first access, so a bad file shows up there as a warning and not as an exception.
TEST_F(PrefsTest, ValuesSurviveASaveAndAFreshStart) {
    Prefs::SetString("name", "Ada \"quoted\"");
    Prefs::SetInt("level", -12);
    // 0.1 has no exact binary form and the check after the reload is exact, so the saved text must
    // carry enough digits to give back the same float.
    Prefs::SetFloat("volume", 0.1f);
    // A whole-numbered float must still load as a float. Were it read back as the int 3,
    // GetInt("whole", 7) below would give 3 and not 7.
    Prefs::SetFloat("whole", 3.0f);
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(Prefs::FilePath(), dataFolder() / "Preferences.json");
    Prefs::Reset();
    EXPECT_EQ(Prefs::GetString("name"), "Ada \"quoted\"");
    EXPECT_EQ(Prefs::GetInt("level"), -12);
    EXPECT_EQ(Prefs::GetFloat("volume"), 0.1f);
    EXPECT_EQ(Prefs::GetFloat("whole"), 3.0f);
    EXPECT_EQ(Prefs::GetInt("whole", 7), 7);  // a float is not an int
}

TEST_F(PrefsTest, UnsavedChangesStayInMemoryOnly) {
    Prefs::SetInt("a", 1);
    Prefs::Reset();
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_FALSE(std::filesystem::exists(dataFolder() / "Preferences.json"));
}

TEST_F(PrefsTest, MissingKeysAndOtherTypesGiveTheDefault) {
    Prefs::SetString("text", "x");
    // A value of another type counts as absent for the typed getter, while HasKey below looks at
    // the key alone and still finds it.
    EXPECT_EQ(Prefs::GetInt("text", 5), 5);
    EXPECT_EQ(Prefs::GetFloat("absent", 2.5f), 2.5f);
    EXPECT_EQ(Prefs::GetString("absent", "fallback"), "fallback");
    EXPECT_TRUE(Prefs::HasKey("text"));
    EXPECT_FALSE(Prefs::HasKey("absent"));
}

TEST_F(PrefsTest, SettingAKeyAgainReplacesItsTypeToo) {
    Prefs::SetInt("k", 1);
    Prefs::SetString("k", "one");
    EXPECT_EQ(Prefs::GetString("k"), "one");
    // A key holds one entry, not one per type: the string pushed out the int 1, so the int getter
    // falls back to -1.
    EXPECT_EQ(Prefs::GetInt("k", -1), -1);
}

TEST_F(PrefsTest, DeletingKeysReachesTheFileAtTheNextSave) {
    Prefs::SetInt("a", 1);
    Prefs::SetInt("b", 2);
    // Puts both keys on disk first, so that the reload further down shows the second Save wrote
    // the file without "a".
    Prefs::Save();
    Prefs::DeleteKey("a");
    Prefs::Save();
    Prefs::Reset();
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_TRUE(Prefs::HasKey("b"));
    Prefs::DeleteAll();
    Prefs::Save();
    Prefs::Reset();
    EXPECT_FALSE(Prefs::HasKey("b"));
}

TEST_F(PrefsTest, AnUnreadableFileStartsEmptyWithAWarning) {
    std::ofstream(dataFolder() / "Preferences.json") << "{ broken";
    // The capture must exist before HasKey, because that first access reads the file and logs the
    // warning.
    engine::LogCapture log;
    EXPECT_FALSE(Prefs::HasKey("anything"));
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
    Prefs::SetInt("fresh", 1);
    // The broken text does not block saving: the file is replaced whole and loads cleanly after
    // the Reset.
    EXPECT_TRUE(Prefs::Save());
    Prefs::Reset();
    EXPECT_EQ(Prefs::GetInt("fresh"), 1);
}

// A float beyond float range has no float to become; kept, it would be written back as null and
// the next start would lose every preference, the save store's backup among them.
TEST_F(PrefsTest, AnEntryThatCannotBeKeptCostsOnlyThatEntry) {
    // Four entries do not fit: 1e39 and -3.5e38 exceed the float limit of about 3.4e38, 4294967296
    // is 2^32 and too big for a 32-bit int, and a list is no preference type. Each costs one
    // warning, hence the 4 below.
    std::ofstream(dataFolder() / "Preferences.json")
        << R"({"House_BACKUP": "e30=", "huge": 1e39, "tiny": -3.5e38, "big": 4294967296, "list": [1], "ok": 0.5})";
    engine::LogCapture log;
    EXPECT_EQ(Prefs::GetString("House_BACKUP"), "e30=");
    EXPECT_EQ(Prefs::GetFloat("ok"), 0.5f);
    for (const char* gone : {"huge", "tiny", "big", "list"}) EXPECT_FALSE(Prefs::HasKey(gone)) << gone;
    EXPECT_EQ(log.Count(engine::LogType::Warning), 4);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Preference 'huge' in '" +
                                                           (dataFolder() / "Preferences.json").string() +
                                                           "' is out of the float range; it is left out."));

    // A save rewrites the whole file from memory, so the backup string survives only if the load
    // kept it.
    Prefs::SetInt("fresh", 1);
    ASSERT_TRUE(Prefs::Save());
    Prefs::Reset();
    EXPECT_EQ(Prefs::GetString("House_BACKUP"), "e30=");
    EXPECT_EQ(Prefs::GetInt("fresh"), 1);
}

TEST_F(PrefsTest, AFloatThatIsNotFiniteIsRefused) {
    Prefs::SetFloat("volume", 0.5f);
    engine::LogCapture log;
    // A refused value leaves the earlier 0.5 in place, and the refused NaN below does not even
    // create its key.
    Prefs::SetFloat("volume", std::numeric_limits<float>::infinity());
    Prefs::SetFloat("other", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(log.Count(engine::LogType::Warning), 2);
    EXPECT_EQ(Prefs::GetFloat("volume"), 0.5f);
    EXPECT_FALSE(Prefs::HasKey("other"));
}

TEST_F(PrefsTest, AFailedSaveKeepsTheValuesAndSaysSo) {
    std::filesystem::create_directory(dataFolder() / "Preferences.json");  // in the way
    Prefs::SetInt("kept", 4);
    // Capturing starts after SetInt, so the single warning counted is the one from the failed
    // Save.
    engine::LogCapture log;
    EXPECT_FALSE(Prefs::Save());
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
    EXPECT_EQ(Prefs::GetInt("kept"), 4);
    std::filesystem::remove(dataFolder() / "Preferences.json");
    EXPECT_TRUE(Prefs::Save());  // still dirty: written now
    // Forces a read from disk, which shows that the second Save really wrote the 4, although no
    // value changed between the two saves.
    Prefs::Reset();
    EXPECT_EQ(Prefs::GetInt("kept"), 4);
}

TEST_F(PrefsTest, AFreshWorldForgetsUnsavedValues) {
    Prefs::SetInt("a", 1);
    // Stands for a restart of the program: the value was not saved, so it must be gone.
    NewProcess();
    EXPECT_FALSE(Prefs::HasKey("a"));
}

}  // namespace
