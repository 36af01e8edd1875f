// Whole-file replacement and reading.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/platform/AtomicFile.h"
#include "support/WorldTest.h"

namespace {

using AtomicFileTest = testing_support::WorldTest;

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST_F(AtomicFileTest, ReplacesTheWholeContent) {
    auto path = dataFolder() / "file.dat";
    engine::WriteFileAtomically(path, Bytes("a longer first content"));
    engine::WriteFileAtomically(path, Bytes("short"));
    EXPECT_EQ(engine::ReadWholeFile(path), Bytes("short"));
    EXPECT_FALSE(std::filesystem::exists(dataFolder() / "file.dat.tmp"));
    engine::WriteFileAtomically(path, {});
    EXPECT_TRUE(engine::ReadWholeFile(path).empty());
}

TEST_F(AtomicFileTest, AStaleTemporaryFileDoesNotGetInTheWay) {
    auto path = dataFolder() / "file.dat";
    std::ofstream(dataFolder() / "file.dat.tmp") << "left by a writer that died";
    engine::WriteFileAtomically(path, Bytes("new"));
    EXPECT_EQ(engine::ReadWholeFile(path), Bytes("new"));
}

TEST_F(AtomicFileTest, AFailureLeavesTheOldFileAndNoTemporary) {
    auto folder = dataFolder() / "taken";
    std::filesystem::create_directories(folder / "inside");  // a non-empty folder cannot be replaced
    EXPECT_THROW(engine::WriteFileAtomically(folder, Bytes("x")), std::system_error);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_FALSE(std::filesystem::exists(dataFolder() / "taken.tmp"));
}

TEST_F(AtomicFileTest, AMissingFolderIsAnErrorNamingThePath) {
    auto path = dataFolder() / "absent" / "file.dat";
    try {
        engine::WriteFileAtomically(path, Bytes("x"));
        FAIL() << "no error";
    } catch (const std::system_error& e) {
        EXPECT_NE(std::string(e.what()).find("absent"), std::string::npos) << e.what();
    }
}

TEST_F(AtomicFileTest, ReadingAMissingFileOrAFolderIsAnError) {
    EXPECT_THROW(engine::ReadWholeFile(dataFolder() / "none"), std::system_error);
    EXPECT_THROW(engine::ReadWholeFile(dataFolder()), std::system_error);
}

TEST_F(AtomicFileTest, ReadsLargeFilesWhole) {
    std::vector<uint8_t> big(300000);
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i * 7);
    engine::WriteFileAtomically(dataFolder() / "big", big);
    EXPECT_EQ(engine::ReadWholeFile(dataFolder() / "big"), big);
}

}  // namespace
