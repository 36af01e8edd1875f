// Whole-file replacement and reading.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileSystem.h"
#include "support/WorldTest.h"

namespace {

using AtomicFileTest = testing_support::WorldTest;

// The text is copied byte for byte, and no terminating zero is added, so Bytes("short") has five
// elements.
std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// Entries of the folder whose name ends with ".tmp".
int Temporaries(const std::filesystem::path& folder) {
    int count = 0;
    // The comparison gives a bool that adds 0 or 1. Only the last suffix is looked at, so
    // file.dat.tmp counts. Subfolders count by their own name but are not entered.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) count += entry.path().extension() == ".tmp";
    return count;
}

std::string TextOf(const std::filesystem::path& path) {
    // A file that cannot be opened gives an empty string rather than an error, so a match with
    // non-empty text also shows that the file is there.
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(AtomicFileTest, ReplacesTheWholeContent) {
    auto path = dataFolder() / "file.dat";
    engine::WriteFileAtomically(path, Bytes("a longer first content"));
    // The second content is shorter on purpose: written over the first in place, without cutting
    // the file, it would leave "shortger first content".
    engine::WriteFileAtomically(path, Bytes("short"));
    EXPECT_EQ(engine::ReadWholeFile(path), Bytes("short"));
    EXPECT_EQ(Temporaries(dataFolder()), 0);
    // Empty content is a valid write. The file must still exist afterwards, because ReadWholeFile
    // throws for a missing one.
    engine::WriteFileAtomically(path, {});
    EXPECT_TRUE(engine::ReadWholeFile(path).empty());
}

TEST_F(AtomicFileTest, AStaleTemporaryFileDoesNotGetInTheWay) {
    auto path = dataFolder() / "file.dat";
    // The unnamed stream is destroyed at the end of this statement, so the stale file is closed
    // and on disk before the writer starts.
    std::ofstream(dataFolder() / "file.dat.tmp") << "left by a writer that died";
    engine::WriteFileAtomically(path, Bytes("new"));
    EXPECT_EQ(engine::ReadWholeFile(path), Bytes("new"));
}

TEST_F(AtomicFileTest, AFailureLeavesTheOldFileAndNoTemporary) {
    auto folder = dataFolder() / "taken";
    std::filesystem::create_directories(folder / "inside");  // a non-empty folder cannot be replaced
    EXPECT_THROW(engine::WriteFileAtomically(folder, Bytes("x")), std::system_error);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    // The count does not descend into folders, so this looks beside the target, in its parent, and
    // not within it.
    EXPECT_EQ(Temporaries(dataFolder()), 0);
}

// The temporary file is one the writer makes itself: a link planted where the temporary file of
// earlier versions went, aimed at another file, is neither opened nor followed.
TEST_F(AtomicFileTest, APlantedLinkIsNeverWrittenThrough) {
    const auto outside = dataFolder() / "outside.txt";
    std::ofstream(outside) << "someone else's";
    // The link's name is the target's name plus ".tmp", and it points at an existing file, so a
    // writer that simply opened that name would overwrite outside.txt.
    std::filesystem::create_symlink(outside, dataFolder() / "Save.dat.tmp");
    engine::WriteFileAtomically(dataFolder() / "Save.dat", Bytes("save data"));
    EXPECT_EQ(TextOf(outside), "someone else's");
    EXPECT_EQ(engine::ReadWholeFile(dataFolder() / "Save.dat"), Bytes("save data"));

    const auto link = dataFolder() / "link.tmp";
    std::filesystem::create_symlink(outside, link);
    // The call is caught by hand because the error code matters as well as the type: a link must
    // be reported as a name already in use.
    try {
        engine::Files().CreateNew(link);
        FAIL() << "a link was opened";
    } catch (const std::system_error& e) {
        EXPECT_EQ(e.code(), std::errc::file_exists);
    }
    EXPECT_EQ(TextOf(outside), "someone else's");
}

TEST_F(AtomicFileTest, AppendingWritesAtTheEndAndNeverThroughALink) {
    const auto log = dataFolder() / "log.txt";
    // The file is opened afresh for each line. The first pass has to create it, and the second
    // would lose "one" if opening cut the file to zero length.
    for (const char* line : {"one\n", "two\n"}) {
        const auto file = engine::Files().OpenAppend(log);
        engine::Files().Write(file, Bytes(line));
        engine::Files().Close(file);
    }
    EXPECT_EQ(TextOf(log), "one\ntwo\n");

    const auto outside = dataFolder() / "outside.txt";
    std::ofstream(outside) << "someone else's";
    const auto link = dataFolder() / "link.txt";
    std::filesystem::create_symlink(outside, link);
    EXPECT_THROW(engine::Files().OpenAppend(link), std::system_error);
    // A folder is refused when it is opened, before there is a handle to write to.
    EXPECT_THROW(engine::Files().OpenAppend(dataFolder()), std::system_error);
    EXPECT_EQ(TextOf(outside), "someone else's");
}

TEST_F(AtomicFileTest, StrayTemporariesOfTheNamedFilesAreRemoved) {
    const auto folder = dataFolder();
    // Only the first two names fit: a.dat followed by .tmp, or by a dot, six letters or digits and
    // .tmp. The others each miss in one way: another file's name, seven characters, a hyphen, an X
    // in place of the dot, no .tmp ending.
    for (const char* name : {"a.dat.tmp", "a.dat.Q1w2E3.tmp", "b.dat.zzzzzz.tmp", "a.dat.toolong.tmp",
                             "a.dat.q1-2e3.tmp", "a.datXQ1w2E3.tmp", "c.txt"})
        std::ofstream(folder / name) << "x";
    // Dir123 is six letters and digits, so the name itself fits and only being a folder keeps it.
    std::filesystem::create_directory(folder / "a.dat.Dir123.tmp");  // not a file: stays
    // The predicate is asked about the file a temporary belongs to, so a.dat.Q1w2E3.tmp must reach
    // it as a.dat.
    const int removed = engine::RemoveStrayTemporaries(folder, [](std::string_view name) { return name == "a.dat"; });
    EXPECT_EQ(removed, 2);
    for (const char* gone : {"a.dat.tmp", "a.dat.Q1w2E3.tmp"})
        EXPECT_FALSE(std::filesystem::exists(folder / gone)) << gone;
    for (const char* kept :
         {"b.dat.zzzzzz.tmp", "a.dat.toolong.tmp", "a.dat.q1-2e3.tmp", "a.datXQ1w2E3.tmp", "c.txt", "a.dat.Dir123.tmp"})
        EXPECT_TRUE(std::filesystem::exists(folder / kept)) << kept;
}

TEST_F(AtomicFileTest, AMissingFolderIsAnErrorNamingThePath) {
    auto path = dataFolder() / "absent" / "file.dat";
    try {
        engine::WriteFileAtomically(path, Bytes("x"));
        FAIL() << "no error";
    } catch (const std::system_error& e) {
        // The system's own message says what went wrong but not where, so the path has to be put
        // into the text of the error.
        EXPECT_NE(std::string(e.what()).find("absent"), std::string::npos) << e.what();
    }
}

TEST_F(AtomicFileTest, ReadingAMissingFileOrAFolderIsAnError) {
    EXPECT_THROW(engine::ReadWholeFile(dataFolder() / "none"), std::system_error);
    // Some systems let a folder be opened for reading and fail only at the read, so that later
    // failure must be reported too and not pass for an empty file.
    EXPECT_THROW(engine::ReadWholeFile(dataFolder()), std::system_error);
}

TEST_F(AtomicFileTest, ReadsLargeFilesWhole) {
    std::vector<uint8_t> big(300000);
    // The bytes wrap at 256 (index 37 gives 259, stored as 3). As 7 is odd, all 256 values appear
    // before the pattern repeats, so a block that is swapped or shifted by anything but a multiple
    // of 256 shows up.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i * 7);
    engine::WriteFileAtomically(dataFolder() / "big", big);
    EXPECT_EQ(engine::ReadWholeFile(dataFolder() / "big"), big);
}

}  // namespace
