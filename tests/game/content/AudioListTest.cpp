// The sound and music declarations of a content folder: what a valid file yields, that the file
// is optional, and the message every kind of mistake makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "game/content/ContentLoader.h"
#include "tests/game/content/ContentFixtures.h"

namespace {

using content_testing::ContentFolder;
using nlohmann::json;

// Supplies a valid audio.json that the tests add to the small valid content set, write to a
// temporary folder and load through ContentLoader. The first sound leaves out its pitch and the
// second its volume, so one file covers both defaults. The mistake table changes this value in one
// place per case and expects one exact message. The last test loads the shipped content instead,
// and it is the one that looks for the sound files on disk.
json ValidAudio() {
    return {{"sounds",
             {{{"type", "ButtonClick"}, {"name", "click"}, {"file", "sounds/click.wav"}, {"volume", 0.5}},
              {{"type", "CurrencyUpdate"}, {"name", "coin"}, {"file", "sounds/coin.wav"}, {"pitch", -1.5}}}},
            {"music", {{{"type", "Music1"}, {"name", "theme"}, {"file", "sounds/theme.wav"}, {"loop", true}}}}};
}

TEST(AudioList, ReadsSoundsAndTracksWithTheirKindsAndDefaults) {
    auto files = content_testing::ValidFiles();
    files["audio.json"] = ValidAudio();
    ContentFolder folder(files);
    house::ContentLoadResult result = house::ContentLoader::Load(folder.Path());
    // Stops the test here on failure, because the lines below read the content.
    ASSERT_TRUE(result.Ok()) << result.problems.front().ToString();
    const house::AudioList& audio = result.content->audio;
    ASSERT_EQ(audio.sounds.size(), 2u);
    // The number is the kind's place in its list of known names, counted from None at 0:
    // ButtonClick is 1 and CurrencyUpdate is 4. Tracks count in a list of their own, so Music1 is
    // also 1.
    EXPECT_EQ(audio.sounds[0].type, 1) << "ButtonClick";
    EXPECT_EQ(audio.sounds[0].name, "click");
    // The path comes back joined to the content folder. The fixture writes no .wav files, so
    // loading succeeds without the sound being there.
    EXPECT_EQ(audio.sounds[0].file, folder.Path() / "sounds/click.wav");
    EXPECT_FLOAT_EQ(audio.sounds[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(audio.sounds[0].pitch, 1) << "pitch defaults to 1";
    EXPECT_EQ(audio.sounds[1].type, 4) << "CurrencyUpdate";
    EXPECT_FLOAT_EQ(audio.sounds[1].volume, 0.75f) << "volume defaults to 0.75";
    EXPECT_FLOAT_EQ(audio.sounds[1].pitch, -1.5f);
    ASSERT_EQ(audio.music.size(), 1u);
    EXPECT_EQ(audio.music[0].type, 1) << "Music1";
    EXPECT_TRUE(audio.music[0].loop);
}

TEST(AudioList, AFolderWithoutTheFileIsSilent) {
    ContentFolder folder(content_testing::ValidFiles());
    house::ContentLoadResult result = house::ContentLoader::Load(folder.Path());
    ASSERT_TRUE(result.Ok());
    EXPECT_TRUE(result.content->audio.sounds.empty());
    EXPECT_TRUE(result.content->audio.music.empty());
}

// One mistake: breakIt edits the valid JSON in place, and message is the full text expected after
// the file name and a colon.
struct BrokenAudio {
    const char* what;
    std::function<void(json&)> breakIt;
    const char* message;
};

// The indexes in a message count from 0 and point at the entry that was edited. Sounds and tracks
// have separate kinds, so a kind valid for one is unknown for the other. The ranges are tested
// from outside, with volume 1.5 against a top of 1 and pitch 4 against a top of 3.
const BrokenAudio BROKEN[] = {
    {"unknown kind", [](json& a) { a["sounds"][0]["type"] = "Click"; },
     "sounds[0].type: unknown kind 'Click' (known: None, ButtonClick, ToggleButtonEnabled, ToggleButtonDisabled, "
     "CurrencyUpdate)"},
    {"a sound kind for a track", [](json& a) { a["music"][0]["type"] = "ButtonClick"; },
     "music[0].type: unknown kind 'ButtonClick' (known: None, Music1)"},
    {"no name", [](json& a) { a["sounds"][1].erase("name"); }, "sounds[1].name: required field is missing"},
    {"no file", [](json& a) { a["music"][0].erase("file"); }, "music[0].file: required field is missing"},
    {"a file outside the folder", [](json& a) { a["sounds"][0]["file"] = "../secret.wav"; },
     "sounds[0].file: must be a path inside the content folder"},
    {"an absolute file", [](json& a) { a["sounds"][0]["file"] = "/etc/click.wav"; },
     "sounds[0].file: must be a path inside the content folder"},
    {"not a wav", [](json& a) { a["sounds"][0]["file"] = "sounds/click.mp3"; },
     "sounds[0].file: must name a .wav file"},
    {"too loud", [](json& a) { a["sounds"][0]["volume"] = 1.5; }, "sounds[0].volume: must lie between 0 and 1"},
    {"too high", [](json& a) { a["sounds"][1]["pitch"] = 4; }, "sounds[1].pitch: must lie between -3 and 3"},
    {"a misspelt field", [](json& a) { a["music"][0]["looping"] = true; }, "music[0].looping: unknown field"},
    {"sounds not a list", [](json& a) { a["sounds"] = "click"; }, "sounds: must be a list"},
};

TEST(AudioList, EveryMistakeNamesFileFieldAndReason) {
    for (const BrokenAudio& c : BROKEN) {
        auto files = content_testing::ValidFiles();
        files["audio.json"] = ValidAudio();
        // The edit must come before the folder is made, since its constructor writes the files.
        c.breakIt(files["audio.json"]);
        ContentFolder folder(files);
        house::ContentLoadResult result = house::ContentLoader::Load(folder.Path());
        EXPECT_FALSE(result.Ok()) << c.what;
        const std::string expected = folder.File("audio.json") + ": " + c.message;
        std::string got;
        for (const auto& p : result.problems) got += "\n  " + p.ToString();
        // One mistake may raise several problems, so it is enough that one of them matches. That
        // one must be equal to the last character, which means that rewording a loader message or
        // adding a sound kind needs a change in the table too.
        EXPECT_TRUE(std::any_of(result.problems.begin(), result.problems.end(),
                                [&](const house::ContentProblem& p) { return p.ToString() == expected; }))
            << c.what << "\n expected: " << expected << "\n got:" << got;
    }
}

TEST(AudioList, TheShippedSoundsAreDeclaredAndTheirFilesExist) {
    const auto root = std::filesystem::path(HOUSE_SOURCE_DIR) / "content";
    house::ContentLoadResult result = house::ContentLoader::Load(root);
    ASSERT_TRUE(result.Ok()) << result.problems.front().ToString();
    const house::AudioList& audio = result.content->audio;
    // Kinds 1 to 4 each need at least one sound; 0 is None and needs none.
    for (int kind = 1; kind <= 4; ++kind)
        EXPECT_TRUE(std::any_of(audio.sounds.begin(), audio.sounds.end(),
                                [kind](const house::AudioEntry& e) { return e.type == kind; }))
            << "a sound of kind " << kind;
    ASSERT_EQ(audio.music.size(), 1u);
    // Loading doesn't check this, so a misspelt file name in the shipped list would first be
    // noticed here.
    for (const auto& entry : audio.sounds) EXPECT_TRUE(std::filesystem::exists(entry.file)) << entry.file;
    EXPECT_TRUE(std::filesystem::exists(audio.music[0].file));
}

}  // namespace
