// --reset-save: the old save set aside beside the new, nothing of it lost, and the store starting
// as on a first run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/platform/Prefs.h"
#include "framework/core/Orvo.h"
#include "framework/save/Base64.h"
#include "framework/save/SaveSystem.h"
#include "game/assembly/SaveReset.h"
#include "support/WorldTest.h"

namespace {

using orvo::SaveSystem;

// Drives SetAside against real files and preferences. A test plants a save in one or more of the
// places it can live (the save file, the direct-path folder, the Base64 backup in the
// preferences), calls SetAside, and checks that those places are empty and the old text is
// readable at the path it returns. The last test also goes through the store itself, reading it
// once after the reset and once more with the kept file renamed back.
class SaveResetTest : public testing_support::WorldTest {
protected:
    static void WriteText(const std::filesystem::path& path, const std::string& text) {
        // An ofstream creates the file but not its folders, so without this a write into a missing
        // folder would fail silently.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string ReadText(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        // A file that cannot be opened reads as an empty string, so a missing backup shows up as a
        // text mismatch.
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(SaveResetTest, TheOldFileDirectFolderAndBackupGoAsideInASeries) {
    const std::filesystem::path save = SaveSystem::SaveFullPath();
    const std::filesystem::path direct = SaveSystem::GetDirectWriteablePath("picture");
    // The second round meets the names the first one left behind, which is what forces ".bak2"
    // after ".bak".
    for (const char* round : {"first", "second"}) {
        WriteText(save, std::string("{\"round\":\"") + round + "\"}");
        WriteText(direct, round);
        // These two bytes differ from the file's text, so the check on the kept file also shows
        // that the save file wins over the preferences when both exist.
        engine::Prefs::SetString(SaveSystem::SavePrefsBackupKey(), orvo::Base64Encode(std::vector<uint8_t>{1, 2}));
        const auto kept = house::SaveReset::SetAside();
        ASSERT_TRUE(kept);
        EXPECT_FALSE(std::filesystem::exists(save));
        EXPECT_FALSE(std::filesystem::exists(SaveSystem::GetDirectWriteablePath("")));
        EXPECT_FALSE(SaveSystem::HasBackup());
        EXPECT_EQ(ReadText(*kept), std::string("{\"round\":\"") + round + "\"}");
    }
    // The first reset's files are not overwritten by the second's.
    EXPECT_EQ(ReadText(save.string() + ".bak"), "{\"round\":\"first\"}");
    EXPECT_EQ(ReadText(save.string() + ".bak2"), "{\"round\":\"second\"}");
    EXPECT_EQ(ReadText(dataFolder() / "DirectPath.bak" / "picture.dat"), "first");
    EXPECT_EQ(ReadText(dataFolder() / "DirectPath.bak2" / "picture.dat"), "second");
}

TEST_F(SaveResetTest, ASaveOnlyInThePreferencesIsWrittenToTheBackupFile) {
    // No save file is written here, so the decoded bytes "ok" can only have come from the
    // preferences.
    engine::Prefs::SetString(SaveSystem::SavePrefsBackupKey(), orvo::Base64Encode(std::vector<uint8_t>{'o', 'k'}));
    const auto kept = house::SaveReset::SetAside();
    ASSERT_TRUE(kept);
    EXPECT_EQ(ReadText(*kept), "ok");
    EXPECT_FALSE(SaveSystem::HasBackup());
}

TEST_F(SaveResetTest, WithoutASaveThereIsNothingToKeep) {
    EXPECT_FALSE(house::SaveReset::SetAside());
    EXPECT_FALSE(std::filesystem::exists(SaveSystem::SaveFullPath().string() + ".bak"));
}

TEST_F(SaveResetTest, TheNextRunStartsAsOnAFirstRunAndTheBackupStillReads) {
    orvo::Orvo::GetSystem<SaveSystem>()->Set("Orvo.Game.GamesWon", 4);
    orvo::Orvo::GetSystem<SaveSystem>()->Write();
    engine::Prefs::Save();
    NewProcess();
    ASSERT_TRUE(SaveSystem::HasBackup());
    const auto kept = house::SaveReset::SetAside();
    ASSERT_TRUE(kept);
    auto* store = orvo::Orvo::GetSystem<SaveSystem>();
    store->Read();
    EXPECT_TRUE(store->IsFirstRun());
    // The -1 is this call's own fallback, so getting it back means the key is gone; a surviving
    // save would give 4.
    EXPECT_EQ(store->Get<int>("Orvo.Game.GamesWon", -1), -1);
    // Put back by hand, the kept file is the old save.
    std::filesystem::rename(*kept, SaveSystem::SaveFullPath());
    store->Read();
    EXPECT_EQ(store->Get<int>("Orvo.Game.GamesWon", -1), 4);
}

}  // namespace
