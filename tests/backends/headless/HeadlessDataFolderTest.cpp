// The headless runtime's data folder: made on start-up like a phone's, refused clearly when it
// cannot be made.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "backends/headless/HeadlessRuntime.h"
#include "engine/core/Application.h"
#include "engine/platform/Prefs.h"
#include "support/WorldTest.h"

namespace {

namespace fs = std::filesystem;

// Every test gets its own temporary folder, made with the fixture and removed, with all that is in
// it, by the fixture's destructor. The runtimes are locals of the test bodies, so they are gone
// before the folder is.
class HeadlessDataFolder : public ::testing::Test {
protected:
    ~HeadlessDataFolder() override { fs::remove_all(_root); }
    const fs::path& root() const { return _root; }

private:
    fs::path _root = testing_support::MakeTempFolder();
};

TEST_F(HeadlessDataFolder, AMissingFolderAndItsParentsAreMadeAndWrittenTo) {
    // Neither level exists yet, so the runtime has to make the parent as well as the last folder.
    const fs::path data = root() / "fresh" / "install";
    engine::HeadlessSettings settings;
    settings.dataFolder = data.string();
    engine::HeadlessRuntime runtime(settings);
    // Asked before anything is saved: the constructor makes the folder, not the first write.
    EXPECT_TRUE(fs::is_directory(data));
    EXPECT_EQ(engine::Application::persistentDataPath(), data.string());
    engine::Prefs::SetInt("Opened", 1);
    EXPECT_TRUE(engine::Prefs::Save());
    EXPECT_TRUE(fs::exists(data / "Preferences.json"));

    const fs::path other = root() / "second";
    settings.dataFolder = other.string();
    runtime.Reconfigure(settings);
    EXPECT_TRUE(fs::is_directory(other));
}

TEST_F(HeadlessDataFolder, AFolderThatCannotBeMadeIsRefusedNamingIt) {
    // A path that runs through a regular file cannot be made a folder whatever the user's rights,
    // so the refusal doesn't depend on who runs the test.
    const fs::path file = root() / "a-file";
    std::ofstream(file) << "not a folder";
    engine::HeadlessSettings settings;
    settings.dataFolder = (file / "data").string();
    try {
        engine::HeadlessRuntime runtime(settings);
        FAIL() << "a data folder inside a file was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("cannot use the data folder " + settings.dataFolder), std::string::npos)
            << e.what();
    }
    // Here the path itself exists but is a file, so finding that something is there is not enough.
    settings.dataFolder = file.string();
    EXPECT_THROW(engine::HeadlessRuntime{settings}, std::runtime_error);
}

}  // namespace
