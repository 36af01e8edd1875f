// Screenshots read back: rows the right way up, colour kinds, shares of a region and blank frames.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include <glm/common.hpp>

#include "backends/sdl/Picture.h"
#include "backends/sdl/Screenshot.h"
#include "support/WorldTest.h"

using namespace engine;
using engine::sdl::Look;

namespace {

// The tests that need a picture write it with the screenshot writer and load it back, so the row
// order of writer and loader is checked together.
class PictureTest : public testing_support::WorldTest {
protected:
    // A 40 × 20 picture: the bottom half red, the top half gray, framebuffer order (bottom row first).
    std::filesystem::path WriteHalves() {
        std::vector<uint8_t> rgba(size_t{40} * 20 * 4);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x) {
                // Four bytes a pixel, row after row: pixel (20, 3) starts at (3 × 40 + 20) × 4 =
                // 560.
                uint8_t* p = &rgba[(static_cast<size_t>(y) * 40 + static_cast<size_t>(x)) * 4];
                const bool bottom = y < 10;
                p[0] = bottom ? 200 : 128;
                p[1] = bottom ? 30 : 128;
                p[2] = bottom ? 20 : 128;
                p[3] = 255;
            }
        auto file = dataFolder() / "halves.png";
        WriteScreenshotPng(file, 40, 20, rgba);
        return file;
    }
};

TEST_F(PictureTest, ScreenPointsCountFromTheBottomLeftLikeTheScreen) {
    const sdl::Picture picture = sdl::Picture::Load(WriteHalves());
    EXPECT_EQ(picture.width(), 40);
    EXPECT_EQ(picture.height(), 20);
    // Row 3 lies in the red half and row 17 in the gray one. A picture read upside down would swap
    // them and fail both checks.
    EXPECT_TRUE(sdl::LooksLike(Look::Red, picture.Sample({20, 3})));
    EXPECT_TRUE(sdl::LooksLike(Look::Gray, picture.Sample({20, 17})));
    EXPECT_FALSE(sdl::LooksLike(Look::Gray, picture.Sample({20, 3})));
    EXPECT_TRUE(sdl::LooksLike(Look::Exact, picture.Pixel(0, 19), glm::vec3(128 / 255.0f)));
    // Outside the picture the nearest edge pixel answers.
    EXPECT_TRUE(sdl::LooksLike(Look::Red, picture.Sample({-50, -50})));
}

TEST_F(PictureTest, SharesOfARegionAndBlankness) {
    const sdl::Picture picture = sdl::Picture::Load(WriteHalves());
    // The corners are the first and last pixels, so the region is the whole picture: 400 of its
    // 800 pixels are red.
    EXPECT_NEAR(picture.ShareLooking({0, 0}, {39, 19}, Look::Red), 0.5f, 0.01f);
    // The gray is 128 / 255 ≈ 0.502, so being near has to allow a small difference from 0.5.
    EXPECT_NEAR(picture.ShareNear({0, 0}, {39, 19}, glm::vec3(0.5f)), 0.5f, 0.01f);
    // The gray half begins at row 10, so rows 12 to 19 hold no red at all.
    EXPECT_FLOAT_EQ(picture.ShareLooking({0, 12}, {39, 19}, Look::Red), 0);
    EXPECT_FALSE(sdl::LooksLike(Look::Ink, glm::vec3(1)));
    // Two colours are a blank frame, not a drawn scene.
    EXPECT_EQ(picture.DistinctColours(), 2);
    EXPECT_TRUE(picture.LooksBlank());
}

TEST_F(PictureTest, ATintHoldsUnderBrighterOrDimmerLight) {
    const glm::vec3 roof(0.557f, 0.29f, 0.227f);
    EXPECT_TRUE(sdl::LooksLike(Look::Tint, roof * 0.7f, roof));
    // The brightest channel becomes 0.557 × 1.4 ≈ 0.78, so the clamp at 1 does not bite and the
    // ratios between the channels stay as they were.
    EXPECT_TRUE(sdl::LooksLike(Look::Tint, glm::min(roof * 1.4f, glm::vec3(1)), roof));
    EXPECT_FALSE(sdl::LooksLike(Look::Tint, glm::vec3(0.4f), roof));                   // gray
    // The same three numbers with red and green swapped: the sum is unchanged, so the hue alone
    // has to refuse it.
    EXPECT_FALSE(sdl::LooksLike(Look::Tint, glm::vec3(0.29f, 0.557f, 0.227f), roof));  // green
    // The ratios still match the roof, but the brightest channel is about 0.056, so darkness is
    // the one reason to refuse.
    EXPECT_FALSE(sdl::LooksLike(Look::Tint, roof * 0.1f, roof));                       // too dark to tell
    const sdl::Picture picture = sdl::Picture::Load(WriteHalves());
    // In bytes the reference is about (204, 31, 20), close to the (200, 30, 20) of the red half.
    EXPECT_NEAR(picture.ShareLooking({0, 0}, {39, 19}, Look::Tint, glm::vec3(0.8f, 0.12f, 0.08f)), 0.5f, 0.01f);
}

TEST_F(PictureTest, AMissingFileIsAnErrorNamingIt) {
    try {
        (void)sdl::Picture::Load(dataFolder() / "none.png");
        // Reached when Load returns normally; an exception of another type is not caught below and
        // fails the test as well.
        FAIL() << "no error";
    } catch (const sdl::PictureError& e) {
        EXPECT_NE(std::string(e.what()).find("none.png"), std::string::npos);
    }
}

}  // namespace
