// Command-line flags of windowed runs: what each flag sets, what is handed back, and the errors.
#include <gtest/gtest.h>

#include "backends/sdl/SdlOptions.h"

using engine::SdlOptions;
using engine::SdlOptionsError;

TEST(SdlOptions, DefaultsToAPortraitWindow) {
    const SdlOptions o = SdlOptions::Parse({});
    EXPECT_EQ(o.windowWidth, 540);
    EXPECT_EQ(o.windowHeight, 960);
    EXPECT_FALSE(o.fullscreen);
    EXPECT_FALSE(o.overlay);
    // An empty optional means that no screenshot was asked for, which a time of 0 could not say.
    EXPECT_FALSE(o.screenshotAfter.has_value());
    EXPECT_EQ(o.safeArea, engine::SafeAreaInsets{});
}

TEST(SdlOptions, ReadsEveryFlagAndHandsBackTheRest) {
    // Arguments that Parse does not know stand before and after its own, to show that reading goes
    // on past them.
    const SdlOptions o =
        SdlOptions::Parse({"--level", "3", "--windowed", "800x600", "--data-dir", "/tmp/d", "--content-dir", "c",
                           "--safe-area", "80,40,10,0", "--fullscreen", "--overlay", "--screenshot-after", "1.5",
                           "--screenshot", "shot.png", "--verify"});
    EXPECT_EQ(o.windowWidth, 800);
    EXPECT_EQ(o.windowHeight, 600);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.contentDir, "c");
    // The four numbers keep the order in which they were given, and 0 is a valid inset.
    EXPECT_EQ(o.safeArea, (engine::SafeAreaInsets{80, 40, 10, 0}));
    EXPECT_TRUE(o.fullscreen);
    EXPECT_TRUE(o.overlay);
    EXPECT_DOUBLE_EQ(*o.screenshotAfter, 1.5);
    EXPECT_EQ(o.screenshotFile, "shot.png");
    // Unknown arguments come back in their order. The 3 after --level is kept too, since Parse
    // cannot tell that it is a value.
    EXPECT_EQ(o.rest, (std::vector<std::string>{"--level", "3", "--verify"}));
}

TEST(SdlOptions, BadValuesAreRefusedNamingTheFlag) {
    struct Case {
        std::vector<std::string> args;
        // The text that the error message has to contain.
        const char* flag;
    };
    // The two screenshot flags are refused when one comes without the other. The cases with a bad
    // time therefore also give a file, so that the time is the one thing wrong. Sizes need exactly
    // two numbers, neither zero nor huge, and insets exactly four, none negative.
    const Case cases[] = {
        {{"--windowed"}, "--windowed"},
        {{"--windowed", "800"}, "--windowed"},
        {{"--windowed", "800x"}, "--windowed"},
        {{"--windowed", "0x600"}, "--windowed"},
        {{"--windowed", "800x600x2"}, "--windowed"},
        {{"--windowed", "99999x600"}, "--windowed"},
        {{"--safe-area", "1,2,3"}, "--safe-area"},
        {{"--safe-area", "1,2,3,4,5"}, "--safe-area"},
        {{"--safe-area", "1,-2,3,4"}, "--safe-area"},
        {{"--safe-area", "a,b,c,d"}, "--safe-area"},
        {{"--screenshot-after", "soon", "--screenshot", "x.png"}, "--screenshot-after"},
        {{"--screenshot-after", "-1", "--screenshot", "x.png"}, "--screenshot-after"},
        {{"--screenshot-after", "1"}, "--screenshot"},
        {{"--screenshot", "x.png"}, "--screenshot"},
        {{"--data-dir", ""}, "--data-dir"},
    };
    for (const Case& c : cases) {
        try {
            SdlOptions::Parse(c.args);
            // Reached when Parse returns normally. ADD_FAILURE records this without ending the
            // test, so the remaining cases still run; FAIL would stop at the first.
            ADD_FAILURE() << "accepted " << testing::PrintToString(c.args);
        } catch (const SdlOptionsError& e) {
            EXPECT_NE(std::string(e.what()).find(c.flag), std::string::npos) << e.what();
        }
    }
}
