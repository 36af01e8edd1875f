// The recording file: written and read back exactly, refused naming the field when damaged, and
// refused for play on other content or from another start. The content digest follows the files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/assembly/TouchRecording.h"
#include "game/content/ContentDigest.h"
#include "support/WorldTest.h"

namespace {

using house::TouchRecording;
using house::TouchRecordingError;
using house::TouchRecordingStart;

// Builds one recording in code with every optional part filled in, and the tests below write it,
// damage it or ask it for a refusal. Write and Read are checked as a pair, first for exact values,
// then for the name of the field at fault when the text is damaged. RefusalFor compares the
// recorded content digest and start with those of the present run and answers with a reason, or an
// empty string when play may go on. The last test checks the digest itself, file by file. The
// tests share no recording: each calls Sample for its own.
TouchRecording Sample() {
    TouchRecording r;
    r.content = "0123456789abcdef";
    r.start = {.saveFile = std::vector<uint8_t>{'{', '}'},
               .saveBackup = "e30=",
               .startLevel = 4,
               .seed = 77,
               .screenWidth = 540,
               .screenHeight = 960,
               .screenDpi = 160.5f,
               .safeArea = {0, 10, 540, 900}};
    // 1/60 and 1/3 have no finite decimal form, so a writer that rounds its deltas fails the exact
    // comparison. The frame numbers jump from 2 to 5, because they must rise but need not be
    // consecutive. The touch with id 4 sets nothing else, so it carries the default position and
    // state.
    r.frames = {{.frame = 1, .delta = 1 / 60.f},
                {.frame = 2, .delta = 0.0173f, .touches = {{.id = 3, .position = {10.125f, 1919.9f}, .down = true}}},
                {.frame = 5, .delta = 1 / 3.f, .touches = {{.id = 3, .position = {11, 12}, .down = false}, {.id = 4}}}};
    // Bytes 0 and 255 show that the save is kept as raw bytes: handled as a C string it would end
    // at the first one.
    r.endSave = std::vector<uint8_t>{0, 255, 7};
    return r;
}

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteText(const std::filesystem::path& file, const std::string& text) {
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // caller reads the file. Opening it also empties what an earlier case left there.
    std::ofstream(file, std::ios::binary) << text;
}

// Floats are compared with != and no tolerance, since a replay needs the very same values. The
// sizes are compared before the elements, which keeps each index valid in both lists.
bool SameFrames(const std::vector<engine::RecordedFrame>& a, const std::vector<engine::RecordedFrame>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].frame != b[i].frame || a[i].delta != b[i].delta || a[i].touches.size() != b[i].touches.size())
            return false;
        for (size_t t = 0; t < a[i].touches.size(); ++t)
            if (a[i].touches[t].id != b[i].touches[t].id || a[i].touches[t].position != b[i].touches[t].position ||
                a[i].touches[t].down != b[i].touches[t].down)
                return false;
    }
    return true;
}

class TouchRecordingTest : public testing_support::WorldTest {};

TEST_F(TouchRecordingTest, WrittenAndReadBackBitForBit) {
    const TouchRecording written = Sample();
    const std::filesystem::path file = dataFolder() / "session.touches";
    written.Write(file);
    const TouchRecording read = TouchRecording::Read(file);
    EXPECT_EQ(read.content, written.content);
    EXPECT_EQ(read.start, written.start);
    EXPECT_TRUE(SameFrames(read.frames, written.frames));
    EXPECT_EQ(read.endSave, written.endSave);

    // The optional parts must come back as absent, not as empty values. The shorter recording goes
    // over the first file, so leftover text would also show up here.
    TouchRecording fresh = Sample();
    fresh.start.saveFile.reset();
    fresh.start.saveBackup.reset();
    fresh.start.startLevel.reset();
    fresh.endSave.reset();
    fresh.Write(file);
    EXPECT_EQ(TouchRecording::Read(file).start, fresh.start);
    EXPECT_FALSE(TouchRecording::Read(file).endSave);
}

TEST_F(TouchRecordingTest, ADamagedFileIsRefusedNamingFileAndField) {
    const std::filesystem::path file = dataFolder() / "session.touches";
    Sample().Write(file);
    const std::string good = ReadText(file);
    // Swaps the first occurrence of a piece of text in a fresh copy of the good file, so each case
    // holds a single kind of damage. The search text must match the written form exactly, with no
    // space after a colon. When it isn't found, the case fails here instead of passing an
    // undamaged file on unnoticed.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    // A name is the path to the bad value, counted from 0. In frames[1][2][0][0] the steps are the
    // second frame, its touch list, the first touch and that touch's id. Changing "[2," to "[1,"
    // gives the second frame the same number as the first, which is refused at frames[1][0]. Empty
    // or half a file is no complete JSON, so the whole document is named.
    const struct {
        std::string text;
        std::string named;
    } cases[] = {
        {"", "(document)"},
        {good.substr(0, good.size() / 2), "(document)"},
        {replaced("\"house touch recording\"", "\"something else\""), "format"},
        {replaced("\"version\":1", "\"version\":2"), "version"},
        {replaced("\"seed\":77", "\"seed\":-1"), "start.seed"},
        {replaced("\"seed\":77", "\"seed\":7.5"), "start.seed"},
        {replaced("[540,960,", "[540,"), "start.screen"},
        {replaced("[2,", "[1,"), "frames[1][0]"},
        {replaced("[3,", "[\"3\","), "frames[1][2][0][0]"},
        {replaced("true]", "1]"), "frames[1][2][0]"},
        {replaced("\"end\":{\"save\":\"", "\"end\":{\"save\":\"*"), "end.save"},
        {replaced("\"content\":", "\"contents\":"), "content"},
    };
    for (const auto& c : cases) {
        WriteText(file, c.text);
        try {
            TouchRecording::Read(file);
            // Reached only when Read returned without throwing.
            ADD_FAILURE() << "accepted: " << c.named;
        } catch (const TouchRecordingError& e) {
            const std::string message = e.what();
            // A search backwards from position 0 can match only at the very start, so this checks
            // that the message begins with the file and the field. The wording after them is left
            // open.
            EXPECT_EQ(message.rfind(file.string() + ": " + c.named, 0), 0u) << message;
        }
    }
    EXPECT_THROW(TouchRecording::Read(dataFolder() / "missing.touches"), TouchRecordingError);
}

TEST_F(TouchRecordingTest, PlaysOnlyOnTheSameContentFromTheSameStart) {
    const TouchRecording r = Sample();
    EXPECT_EQ(r.RefusalFor(r.content, r.start), "");
    // The seed is set by the replay, not a reason to refuse.
    TouchRecordingStart seeded = r.start;
    seeded.seed = 1;
    EXPECT_EQ(r.RefusalFor(r.content, seeded), "");

    struct Case {
        const char* what;
        std::string digest;
        TouchRecordingStart here;
        const char* says;
    };
    // Each case starts again from r.start, so its reason can come only from the one thing changed.
    // The expected text is a fragment of the reason, not all of it.
    std::vector<Case> cases;
    cases.push_back({"content", "fedcba9876543210", r.start, "other content"});
    TouchRecordingStart other = r.start;
    // Two bytes, as many as the recorded save has, so comparing sizes alone would miss the
    // difference.
    other.saveFile = std::vector<uint8_t>{'[', ']'};
    cases.push_back({"save file", r.content, other, "a different save"});
    other = r.start;
    other.saveFile.reset();
    other.saveBackup.reset();
    cases.push_back({"no save", r.content, other, "this data folder has no save"});
    other = r.start;
    other.startLevel = 5;
    cases.push_back({"level", r.content, other, "starts at --level 4; this run at --level 5"});
    other = r.start;
    other.screenWidth = 1080;
    cases.push_back({"screen", r.content, other, "on a screen of 540x960"});
    other = r.start;
    // The screen stays 540x960 and only the safe area grows from 900 to 960, so the screen check
    // can't be what refuses.
    other.safeArea.height = 960;
    cases.push_back({"safe area", r.content, other, "safe area"});
    for (const Case& c : cases) {
        const std::string why = r.RefusalFor(c.digest, c.here);
        EXPECT_NE(why.find(c.says), std::string::npos) << c.what << ": " << why;
        // The reason must fit on one line.
        EXPECT_EQ(why.find('\n'), std::string::npos) << c.what;
    }
    // The opposite of the "no save" case: here the recording has no save and the run has one.
    TouchRecording fresh = r;
    fresh.start.saveFile.reset();
    fresh.start.saveBackup.reset();
    EXPECT_NE(fresh.RefusalFor(r.content, r.start).find("starts from a fresh save; this data folder has a save"),
              std::string::npos);
}

TEST_F(TouchRecordingTest, TheDigestFollowsEveryPlayFileAndNothingElse) {
    const std::filesystem::path root = testing_support::MakeTempFolder();
    std::filesystem::create_directories(root / "houses");
    std::filesystem::create_directories(root / "rooms");
    std::filesystem::create_directories(root / "sounds");
    WriteText(root / "levels.json", "{\"levels\":[]}");
    WriteText(root / "houses" / "a.json", "{}");
    WriteText(root / "rooms" / "b.json", "{}");
    const std::string digest = house::ContentDigest::Of(root);
    EXPECT_EQ(digest.size(), 16u);
    EXPECT_EQ(house::ContentDigest::Of(root), digest);
    WriteText(root / "sounds" / "click.wav", "noise");
    WriteText(root / "rooms" / "notes.txt", "not content");
    EXPECT_EQ(house::ContentDigest::Of(root), digest) << "sounds and other files change no play";

    // The edits pile up in the folder, and each digest is compared with the one just before it. "{
    // }" means the same JSON as "{}" and still changes the digest, so reformatting a play file is
    // enough to make older recordings refuse. The last entry adds a new file instead of changing
    // one.
    const struct {
        std::filesystem::path file;
        std::string text;
    } edits[] = {{"rooms/b.json", "{ }"},
                 {"houses/a.json", "{}\n"},
                 {"levels.json", "{\"levels\":[1]}"},
                 {"rooms/c.json", "{}"}};
    std::string last = digest;
    for (const auto& edit : edits) {
        WriteText(root / edit.file, edit.text);
        const std::string changed = house::ContentDigest::Of(root);
        EXPECT_NE(changed, last) << edit.file;
        last = changed;
    }
    // The level list is required: without it there is an exception, not a digest of the remaining
    // files.
    std::filesystem::remove(root / "levels.json");
    EXPECT_THROW(house::ContentDigest::Of(root), std::runtime_error);
    std::filesystem::remove_all(root);
}

}  // namespace
