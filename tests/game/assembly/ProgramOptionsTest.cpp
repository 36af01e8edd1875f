// The game program's command line.
#include <gtest/gtest.h>

#include <fstream>

#include "game/assembly/ProgramOptions.h"
#include "support/WorldTest.h"

namespace {

using house::AutoplayRequest;
using house::ProgramOptions;
using house::ProgramOptionsError;

TEST(ProgramOptions, ReadsTheHeadlessBotsFlags) {
    const ProgramOptions options =
        ProgramOptions::Parse({"--headless", "--autoplay", "3", "--data-dir", "build/play-data", "--content-dir", "c"});
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.autoplay, (AutoplayRequest{.levels = 3}));
    EXPECT_EQ(options.dataDir, std::filesystem::path("build/play-data"));
    EXPECT_EQ(options.contentDir, std::filesystem::path("c"));
    EXPECT_TRUE(options.rest.empty());
    EXPECT_EQ(ProgramOptions::Parse({"--headless", "--autoplay", "all"}).autoplay, (AutoplayRequest{.all = true}));
}

TEST(ProgramOptions, HandsWindowFlagsBackInOrder) {
    const ProgramOptions options = ProgramOptions::Parse({"--windowed", "540x960", "--data-dir", "d", "--fullscreen"});
    EXPECT_FALSE(options.headless);
    EXPECT_EQ(options.rest, (std::vector<std::string>{"--windowed", "540x960", "--fullscreen"}));
    EXPECT_EQ(options.dataDir, std::filesystem::path("d"));
}

TEST(ProgramOptions, RefusesMalformedValuesNamingTheFlag) {
    const std::vector<std::vector<std::string>> cases = {
        {"--headless", "--autoplay"},         {"--headless", "--autoplay", "0"}, {"--headless", "--autoplay", "-2"},
        {"--headless", "--autoplay", "3x"},   {"--headless", "--autoplay", "some"},
        {"--autoplay", "3"},                  // needs --headless
        {"--headless", "--data-dir"},         {"--headless", "--data-dir", ""},
        {"--headless", "--windowed", "1x1"},  // no window to size
    };
    for (const auto& args : cases) {
        std::string joined;
        for (const auto& a : args) joined += a + " ";
        EXPECT_THROW(ProgramOptions::Parse(args), ProgramOptionsError) << joined;
    }
    try {
        ProgramOptions::Parse({"--headless", "--autoplay", "many"});
    } catch (const ProgramOptionsError& e) {
        EXPECT_NE(std::string(e.what()).find("--autoplay"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("'many'"), std::string::npos);
    }
}

TEST(ProgramOptions, FindsTheNearestContentFolderAboveTheProgram) {
    const std::filesystem::path root = testing_support::MakeTempFolder();
    std::filesystem::create_directories(root / "content");
    std::ofstream(root / "content" / "levels.json") << "{}";
    std::filesystem::create_directories(root / "build" / "dev" / "apps");
    EXPECT_EQ(house::FindGameContent(root / "build" / "dev" / "apps"), root / "content");
    // A "content" folder without a level list is not the game's.
    std::filesystem::create_directories(root / "build" / "content");
    EXPECT_EQ(house::FindGameContent(root / "build" / "dev" / "apps"), root / "content");
    std::filesystem::remove_all(root);
}

}  // namespace
