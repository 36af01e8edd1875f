// Pictures: pixels, JPEG encoding and decoding image bytes.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/Texture2D.h"

namespace {

// Checks the picture class without a window or world: reading and writing single pixels, a round
// trip through JPEG bytes, and input that is no image. LoadImage replaces size and pixels when
// decoding succeeds and leaves both alone when it fails.
TEST(Texture2D, StartsTransparentAndKeepsPixels) {
    engine::Texture2D texture(3, 2);
    EXPECT_EQ(texture.width(), 3);
    EXPECT_EQ(texture.height(), 2);
    EXPECT_EQ(texture.GetPixel(2, 1), (engine::Color32{0, 0, 0, 0}));
    texture.SetPixel(2, 1, {10, 20, 30, 40});
    EXPECT_EQ(texture.GetPixel(2, 1), (engine::Color32{10, 20, 30, 40}));
    // Four bytes per pixel, so 3 × 2 pixels take 24 bytes.
    EXPECT_EQ(texture.pixels().size(), 3u * 2u * 4u);
    // Sizes below 1 are raised to 1 and not refused.
    EXPECT_EQ(engine::Texture2D(0, -4).width(), 1);
}

TEST(Texture2D, AJpegRoundTripKeepsSizeAndColoursClose) {
    engine::Texture2D texture(20, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) texture.SetPixel(x, y, {200, 100, 50, 255});
    std::vector<uint8_t> jpeg = texture.EncodeToJPG(90);
    ASSERT_GT(jpeg.size(), 4u);
    EXPECT_EQ(jpeg[0], 0xff);
    EXPECT_EQ(jpeg[1], 0xd8);  // JPEG start of image

    engine::Texture2D loaded(1, 1);
    // The picture starts as 1 × 1 and takes its size from the decoded image.
    ASSERT_TRUE(loaded.LoadImage(jpeg));
    EXPECT_EQ(loaded.width(), 20);
    EXPECT_EQ(loaded.height(), 10);
    auto pixel = loaded.GetPixel(10, 5);
    // JPEG is lossy, so each colour may be off by a few steps even in a picture of one colour.
    EXPECT_NEAR(pixel[0], 200, 6);
    EXPECT_NEAR(pixel[1], 100, 6);
    EXPECT_NEAR(pixel[2], 50, 6);
    // JPEG stores no alpha, so decoded pixels come out opaque.
    EXPECT_EQ(pixel[3], 255);
}

TEST(Texture2D, BytesThatDoNotDecodeLeaveThePictureAsItWas) {
    engine::Texture2D texture(2, 2);
    texture.SetPixel(0, 0, {1, 2, 3, 4});
    std::string error;
    std::vector<uint8_t> junk{'n', 'o', 'p', 'e'};
    EXPECT_FALSE(texture.LoadImage(junk, &error));
    EXPECT_FALSE(error.empty());
    // Empty input takes the same path as junk: it returns false and leaves the picture alone.
    EXPECT_FALSE(texture.LoadImage({}, &error));
    EXPECT_EQ(texture.width(), 2);
    EXPECT_EQ(texture.GetPixel(0, 0), (engine::Color32{1, 2, 3, 4}));
}

}  // namespace
