// Direct-writable values: pictures in files of their own, and keys that must stay file names.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "framework/core/Orvo.h"
#include "framework/save/SaveSystem.h"
#include "framework/save/Texture2DSaveable.h"
#include "framework/support/ProbeSystem.h"

namespace {

using orvo::Orvo;
using orvo::SaveSystem;
using orvo::Texture2DSaveable;

using DirectWritableTest = probe::SystemsTest;

// Red follows x and green follows y, so a swapped axis or channel would show. Integer division
// keeps the top below 255: with width 32, x = 31 gives 31 * 255 / 32 = 247. Equal sizes give equal
// pixels, so a test can build its expected picture afresh.
std::shared_ptr<engine::Texture2D> Gradient(int width, int height) {
    auto texture = std::make_shared<engine::Texture2D>(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            texture->SetPixel(
                x, y, {static_cast<uint8_t>(x * 255 / width), static_cast<uint8_t>(y * 255 / height), 128, 255});
    return texture;
}

// A blob of bytes, for checking the store's part without an image codec in the way.
struct Blob : orvo::IDirectWritable {
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> GetByteArray() override { return bytes; }
    // Copies out of the span and replaces what was held, so the blob does not depend on the
    // caller's buffer and no old bytes stay behind.
    void SetWritable(std::span<const uint8_t> b) override { bytes.assign(b.begin(), b.end()); }
};

TEST_F(DirectWritableTest, APictureIsWrittenToItsOwnFileAndReadBackNextRun) {
    auto* store = Orvo::GetSystem<SaveSystem>();
    store->Set("Photo", std::make_shared<Texture2DSaveable>(Gradient(32, 16)));
    store->Write();
    auto path = SaveSystem::GetDirectWriteablePath("Photo");
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(store->Data().Contains("Photo"));  // not part of the save file

    // The store is fetched again below; the pointer taken above belongs to the run that has ended.
    NewProcess();
    std::shared_ptr<Texture2DSaveable> photo;
    ASSERT_TRUE(Orvo::GetSystem<SaveSystem>()->TryGetDirectWritable("Photo", photo));
    auto texture = photo->GetTexture2D();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 32);
    EXPECT_EQ(texture->height(), 16);
    auto expected = Gradient(32, 16);
    // Samples rows 0, 5, 10, 15 and columns 0, 7, 14, 21, 28: 20 pixels. Alpha is left out because
    // JPEG does not carry it.
    for (int y = 0; y < 16; y += 5)
        for (int x = 0; x < 32; x += 7)
            for (size_t c = 0; c < 3; ++c)  // JPEG is lossy: close, not equal
                EXPECT_NEAR(texture->GetPixel(x, y)[c], expected->GetPixel(x, y)[c], 24) << x << "," << y;
    engine::Sprite sprite = photo->GetSprite();
    EXPECT_EQ(sprite.rect, (engine::Rect{0, 0, 32, 16}));
    EXPECT_EQ(sprite.pivot, glm::vec2(16, 8));
}

TEST_F(DirectWritableTest, TheValueInMemoryIsReturnedItself) {
    auto* store = Orvo::GetSystem<SaveSystem>();
    auto blob = std::make_shared<Blob>();
    store->Set("Blob", blob);
    std::shared_ptr<Blob> found;
    ASSERT_TRUE(store->TryGetDirectWritable("Blob", found));
    EXPECT_EQ(found, blob);
    // A value of another type throws instead of returning false, so a mix-up of types cannot pass
    // for a missing key.
    std::shared_ptr<Texture2DSaveable> wrong;
    EXPECT_THROW(store->TryGetDirectWritable("Blob", wrong), orvo::SaveValueTypeError);
}

TEST_F(DirectWritableTest, AMissingOrEmptyFileGivesNothing) {
    auto* store = Orvo::GetSystem<SaveSystem>();
    std::shared_ptr<Blob> value;
    EXPECT_FALSE(store->TryGetDirectWritable("Absent", value));
    ASSERT_NE(value, nullptr);  // made empty all the same
    // Nothing was written in this test and ofstream makes no folders, so the folder has to be
    // there first.
    std::filesystem::create_directories(SaveSystem::GetDirectWriteablePath(""));
    std::ofstream(SaveSystem::GetDirectWriteablePath("Empty")).close();
    EXPECT_FALSE(store->TryGetDirectWritable("Empty", value));
    // The temporary stream closes at the end of the statement, which flushes the three bytes
    // before the next line reads them.
    std::ofstream(SaveSystem::GetDirectWriteablePath("Full")) << "abc";
    EXPECT_TRUE(store->TryGetDirectWritable("Full", value));
    EXPECT_EQ(value->bytes, (std::vector<uint8_t>{'a', 'b', 'c'}));
}

TEST_F(DirectWritableTest, UndecodableBytesLeaveAOnePixelPicture) {
    std::filesystem::create_directories(SaveSystem::GetDirectWriteablePath(""));
    std::ofstream(SaveSystem::GetDirectWriteablePath("Broken")) << "not a picture";
    engine::LogCapture log;
    std::shared_ptr<Texture2DSaveable> photo;
    // True means that bytes were found, not that they decode. The failed decode shows only in the
    // one-pixel picture and the warning.
    EXPECT_TRUE(Orvo::GetSystem<SaveSystem>()->TryGetDirectWritable("Broken", photo));
    EXPECT_EQ(photo->GetTexture2D()->width(), 1);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
}

class DirectWritableKeyTest : public probe::SystemsTest, public testing::WithParamInterface<std::string> {};

TEST_P(DirectWritableKeyTest, AKeyThatCouldLeaveTheFolderIsRefused) {
    const std::string& key = GetParam();
    EXPECT_FALSE(SaveSystem::IsDirectWritableKeySafe(key));
    auto* store = Orvo::GetSystem<SaveSystem>();
    // A file the key would reach if it were used as a path.
    std::ofstream(dataFolder() / "evil.dat") << "secret";
    // The file holds 6 bytes and the blob only 1, so overwriting or appending would change the
    // size.
    auto before = std::filesystem::file_size(dataFolder() / "evil.dat");

    engine::LogCapture log;
    auto blob = std::make_shared<Blob>();
    blob->bytes = {'x'};
    store->Set(key, blob);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    store->Write();
    EXPECT_EQ(std::filesystem::file_size(dataFolder() / "evil.dat"), before);
    // Nothing but the save file and the (empty) direct folder were made.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dataFolder())) {
        auto name = entry.path().filename().string();
        EXPECT_TRUE(name == "Save.dat" || name == "DirectPath" || name == "evil.dat") << entry.path();
    }

    // Cleared so that the count below covers the read alone; Set has already logged its own error.
    log.Clear();
    std::shared_ptr<Blob> read;
    EXPECT_FALSE(store->TryGetDirectWritable(key, read));
    EXPECT_TRUE(read->bytes.empty());
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
}

// Covers climbing out, both kinds of separator, an absolute path, a drive prefix and an embedded
// null. That last key needs its explicit length: built from the bare literal, the string would end
// at "ev".
INSTANTIATE_TEST_SUITE_P(Keys, DirectWritableKeyTest,
                         testing::Values("../evil", "..", "a/b", "/tmp/evil", "a\\b", std::string("ev\0il", 5),
                                         "C:evil", "sub/../../evil"));

TEST(DirectWritableKeys, PlainNamesAreAccepted) {
    // Dots, underscores, hyphens and spaces are all allowed, so the check cannot simply refuse
    // every key with a dot in it.
    for (const char* key : {"Photo", "Orvo.Room.Snapshot", "avatar_2", "a-b c"})
        EXPECT_TRUE(SaveSystem::IsDirectWritableKeySafe(key)) << key;
}

}  // namespace
