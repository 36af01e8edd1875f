// The game program's command line: its own flags, pictures of moments, and what is handed on to
// the window.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "game/assembly/ProgramOptions.h"
#include "support/WorldTest.h"

namespace {

using house::AutoplayRequest;
using house::GameMoment;
using house::ProgramOptions;
using house::ProgramOptionsError;

TEST(ProgramOptions, ReadsTheHeadlessBotsFlags) {
    const ProgramOptions options =
        ProgramOptions::Parse({"--headless", "--autoplay", "3", "--data-dir", "build/play-data", "--content-dir", "c"});
    EXPECT_TRUE(options.headless);
    // The fields left out of the initialiser keep their defaults, so comparing whole requests also
    // proves that no other part of the request was set.
    EXPECT_EQ(options.autoplay, (AutoplayRequest{.levels = 3}));
    EXPECT_EQ(options.dataDir, std::filesystem::path("build/play-data"));
    EXPECT_EQ(options.contentDir, std::filesystem::path("c"));
    // The program's own flags and their values are taken out of the list, which leaves nothing to
    // hand on.
    EXPECT_TRUE(options.rest.empty());
    EXPECT_EQ(ProgramOptions::Parse({"--headless", "--autoplay", "all"}).autoplay, (AutoplayRequest{.all = true}));
    // The flag belongs to the bot's request, before or after --autoplay.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--headless", "--autoplay", "9", "--let-time-run-out"},
          std::vector<std::string>{"--let-time-run-out", "--headless", "--autoplay", "9"}})
        EXPECT_EQ(ProgramOptions::Parse(args).autoplay, (AutoplayRequest{.levels = 9, .letTimeRunOut = true}));
}

TEST(ProgramOptions, HandsWindowFlagsBackInOrder) {
    const ProgramOptions options =
        ProgramOptions::Parse({"--windowed", "540x960", "--data-dir", "d", "--finger-cursor", "--fullscreen"});
    EXPECT_FALSE(options.headless);
    // The flags on both sides of "--data-dir d" and "--finger-cursor" close up in their given
    // order, and "540x960" stays right behind the flag it belongs to.
    EXPECT_EQ(options.rest, (std::vector<std::string>{"--windowed", "540x960", "--fullscreen"}));
    EXPECT_EQ(options.dataDir, std::filesystem::path("d"));
    EXPECT_TRUE(options.fingerCursor);
    EXPECT_FALSE(ProgramOptions::Parse({}).fingerCursor);
}

TEST(ProgramOptions, ReadsTheAdsMode) {
    EXPECT_FALSE(ProgramOptions::Parse({}).adsDevelopmentMode);
    EXPECT_TRUE(ProgramOptions::Parse({"--headless", "--ads", "dev"}).adsDevelopmentMode);
    // Naming "desktop" is accepted and gives the same result as leaving the flag out; a different
    // word such as "phone" is refused below instead of falling back to it.
    EXPECT_FALSE(ProgramOptions::Parse({"--headless", "--ads", "desktop"}).adsDevelopmentMode);
    EXPECT_THROW(ProgramOptions::Parse({"--headless", "--ads", "phone"}), ProgramOptionsError);
    EXPECT_THROW(ProgramOptions::Parse({"--headless", "--ads"}), ProgramOptionsError);
}

TEST(ProgramOptions, RefusesMalformedValuesNamingTheFlag) {
    // Each row is a full command line that must be refused. "3x" is there because a number parser
    // that stops at the first bad character would read it as 3, and the empty folder name because
    // it is present as an argument but names nothing.
    const std::vector<std::vector<std::string>> cases = {
        {"--headless", "--autoplay"},
        {"--headless", "--autoplay", "0"},
        {"--headless", "--autoplay", "-2"},
        {"--headless", "--autoplay", "3x"},
        {"--headless", "--autoplay", "some"},
        {"--headless", "--data-dir"},
        {"--headless", "--data-dir", ""},
        // A flag where the value belongs: the value was left out, the flag is no folder.
        {"--data-dir", "--autoplay", "3"},
        {"--headless", "--content-dir", "--headless"},
        {"--autoplay", "--headless"},
        {"--headless", "--let-time-run-out"},  // no bot to lose a level
        {"--headless", "--windowed", "1x1"},   // no window to size
    };
    for (const auto& args : cases) {
        std::string joined;
        // Joined just for the failure message, so a row that was accepted can be told from the
        // others.
        for (const auto& a : args) joined += a + " ";
        EXPECT_THROW(ProgramOptions::Parse(args), ProgramOptionsError) << joined;
    }
    try {
        ProgramOptions::Parse({"--headless", "--autoplay", "many"});
    } catch (const ProgramOptionsError& e) {
        // The message must carry both the flag and the refused word in quotes, so the player can
        // find the mistake in a long command line.
        EXPECT_NE(std::string(e.what()).find("--autoplay"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("'many'"), std::string::npos);
    }
}

TEST(ProgramOptions, ReadsTheStartAndRunningFlags) {
    const ProgramOptions options =
        ProgramOptions::Parse({"--headless", "--level", "12", "--reset-save", "--log-level", "warning"});
    EXPECT_EQ(options.startLevel, 12);
    EXPECT_TRUE(options.resetSave);
    EXPECT_EQ(options.logLevel, engine::LogType::Warning);
    EXPECT_FALSE(options.version);
    EXPECT_TRUE(ProgramOptions::Parse({"--version"}).version);
    const ProgramOptions plain = ProgramOptions::Parse({"--headless"});
    // These are empty optionals when the flag is absent, which lets the caller tell "not given"
    // from a chosen level or log level.
    EXPECT_FALSE(plain.startLevel);
    EXPECT_FALSE(plain.resetSave);
    EXPECT_FALSE(plain.logLevel);
    // The words on the command line do not all match the engine's names: "info" stands for Log,
    // and "all" for Exception.
    const std::pair<const char*, engine::LogType> levels[] = {{"error", engine::LogType::Error},
                                                              {"warning", engine::LogType::Warning},
                                                              {"info", engine::LogType::Log},
                                                              {"all", engine::LogType::Exception}};
    for (const auto& [name, type] : levels)
        EXPECT_EQ(ProgramOptions::Parse({"--log-level", name}).logLevel, type) << name;
}

TEST(ProgramOptions, RefusesBadStartAndLogValuesNamingTheValue) {
    // The second text in each pair is what the message must contain: the refused value in quotes
    // when there was one, or the flag itself when its value is missing. A following flag counts as
    // a missing value, so "--level --headless" is reported against --level.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--level", "0"}, "'0'"},
        {{"--level", "-1"}, "'-1'"},
        {{"--level", "3rd"}, "'3rd'"},
        {{"--level"}, "--level"},
        {{"--level", "--headless"}, "--level"},
        {{"--log-level", "loud"}, "'loud'"},
        {{"--log-level", "WARNING"}, "'WARNING'"},
        {{"--log-level"}, "--log-level"},
    };
    for (const auto& [args, named] : cases) {
        try {
            ProgramOptions::Parse(args);
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << args.front() << " was accepted";
        } catch (const ProgramOptionsError& e) {
            EXPECT_NE(std::string(e.what()).find(named), std::string::npos) << e.what();
            // Holds the message to a single line, whatever the value was.
            EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos) << "one line: " << e.what();
        }
    }
}

TEST(ProgramOptions, ReadsTheDeveloperToolsAndRefusesTheirClashes) {
    const ProgramOptions record = ProgramOptions::Parse({"--record", "bug.touches", "--watch"});
    EXPECT_EQ(record.record, std::filesystem::path("bug.touches"));
    EXPECT_FALSE(record.replay);
    EXPECT_TRUE(record.watch);
    // Replaying is allowed without a window, while --watch is refused there in the clashes below.
    EXPECT_EQ(ProgramOptions::Parse({"--headless", "--replay", "r"}).replay, std::filesystem::path("r"));
    // Each row pairs a refused command line with a fragment of the message that explains it. The
    // first three are flags that are fine alone but not together; the last two lack their file
    // name, once at the end of the line and once because another flag stands in its place.
    const std::vector<std::pair<std::vector<std::string>, std::string>> clashes = {
        {{"--record", "a", "--replay", "b"}, "one at a time"},
        {{"--replay", "b", "--autoplay", "3"}, "leave out --autoplay"},
        {{"--headless", "--watch"}, "--watch needs a window"},
        {{"--record"}, "--record expects"},
        {{"--replay", "--headless"}, "--replay expects"},
    };
    for (const auto& [args, says] : clashes) {
        try {
            ProgramOptions::Parse(args);
            ADD_FAILURE() << says;
        } catch (const ProgramOptionsError& e) {
            EXPECT_NE(std::string(e.what()).find(says), std::string::npos) << e.what();
        }
    }
}

TEST(ProgramOptions, UsageListsEveryFlagInGroups) {
    const std::string usage = ProgramOptions::Usage();
    // Looks for each text anywhere in the usage, so the headings and flags may be reordered or
    // reworded around these pieces without breaking the test; a new flag has to be added here by
    // hand to be covered.
    for (const char* text : {"Play:", "Running:", "Developer tools:", "--level N", "--reset-save", "--log-level",
                             "--version", "--help", "--headless", "--autoplay", "--data-dir", "--content-dir",
                             "--screenshot-at", "--finger-cursor", "--record FILE", "--replay FILE", "--watch"})
        EXPECT_NE(usage.find(text), std::string::npos) << text;
}

TEST(ProgramOptions, FindsTheNearestContentFolderAboveTheProgram) {
    const std::filesystem::path root = testing_support::MakeTempFolder();
    std::filesystem::create_directories(root / "content");
    // The level list is what marks the folder as the game's, so an empty "content" folder would
    // not be found; its contents do not matter to the search.
    std::ofstream(root / "content" / "levels.json") << "{}";
    std::filesystem::create_directories(root / "build" / "dev" / "apps");
    // The search climbs from apps through dev and build to the root, where it meets the first
    // match.
    EXPECT_EQ(house::FindGameContent(root / "build" / "dev" / "apps"), root / "content");
    // A "content" folder without a level list is not the game's.
    std::filesystem::create_directories(root / "build" / "content");
    // build/content is now nearer to the program than root/content, but it has no levels.json, so
    // the search must pass it and give the same answer as before.
    EXPECT_EQ(house::FindGameContent(root / "build" / "dev" / "apps"), root / "content");
    std::filesystem::remove_all(root);
}

TEST(ProgramOptions, AutoplayRunsHeadlessOrInTheWindow) {
    const ProgramOptions headless = ProgramOptions::Parse({"--headless", "--autoplay", "3"});
    EXPECT_TRUE(headless.headless);
    EXPECT_EQ(headless.autoplay, (house::AutoplayRequest{.levels = 3}));
    const ProgramOptions window = ProgramOptions::Parse({"--autoplay", "all", "--windowed", "540x960"});
    // Asking for autoplay does not imply running headless; the window's size flag is therefore
    // still handed on.
    EXPECT_FALSE(window.headless);
    EXPECT_EQ(window.autoplay, (house::AutoplayRequest{.all = true}));
    EXPECT_EQ(window.rest, (std::vector<std::string>{"--windowed", "540x960"}));
}

TEST(ProgramOptions, ScreenshotsAtMomentsInOrder) {
    const ProgramOptions options =
        ProgramOptions::Parse({"--screenshot-at", "tray:a.png", "--screenshot-at", "won:out/c:d.png"});
    // A repeated flag adds to the list instead of replacing the earlier picture; the size is
    // asserted because the next lines index both entries.
    ASSERT_EQ(options.screenshotsAt.size(), 2u);
    EXPECT_EQ(options.screenshotsAt[0], (house::MomentShot{GameMoment::TrayShown, "a.png"}));
    // Only the first colon separates: the rest is the file.
    EXPECT_EQ(options.screenshotsAt[1], (house::MomentShot{GameMoment::LevelWon, "out/c:d.png"}));
}

TEST(ProgramOptions, WindowFlagsNameWhatTheyExpect) {
    // Whole messages are compared, so a change of wording shows up here. The list of moment names
    // is written out in three of them and must be updated together when a moment is added.
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--screenshot-at", "sunset:a.png"},
         "--screenshot-at expects MOMENT:FILE with MOMENT one of loading, tray, playing, held, toast, won, failed, "
         "slide, tap, counting, not "
         "'sunset:a.png'"},
        {{"--screenshot-at", "tray"},
         "--screenshot-at expects MOMENT:FILE with MOMENT one of loading, tray, playing, held, toast, won, failed, "
         "slide, tap, counting, not "
         "'tray'"},
        {{"--screenshot-at", "tray:"},
         "--screenshot-at expects MOMENT:FILE with MOMENT one of loading, tray, playing, held, toast, won, failed, "
         "slide, tap, counting, not "
         "'tray:'"},
        {{"--screenshot-at"}, "--screenshot-at expects MOMENT:FILE"},
        {{"--headless", "--screenshot-at", "won:a.png"}, "--screenshot-at needs a window; leave out --headless"},
        {{"--headless", "--finger-cursor"}, "--finger-cursor needs a window; leave out --headless"},
        {{"--autoplay", "0"}, "--autoplay expects a number of levels from 1, or 'all', not '0'"},
        {{"--headless", "--windowed", "1x1"}, "unknown argument '--windowed'"},
    };
    for (const auto& c : cases) {
        // The result is discarded, since a return at all is the failure: reaching the next line
        // means the arguments were accepted.
        try {
            (void)ProgramOptions::Parse(c.args);
            ADD_FAILURE() << "no error for " << c.args.front();
        } catch (const ProgramOptionsError& e) {
            // Exact equality, unlike the fragment searches in the tests above, so extra text
            // before or after the message also fails.
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

}  // namespace
