// The SDL backend's services that run without a window: audio mixing through the callback and
// the silent fallback, rumble strengths, screenshots on disk, which addresses open, and where
// content is found.
#include <gtest/gtest.h>

#include <SDL.h>
#include <stb_image.h>

#include <cstdlib>
#include <fstream>

#include "backends/sdl/Screenshot.h"
#include "backends/sdl/SdlAudioDevice.h"
#include "backends/sdl/SdlHaptics.h"
#include "backends/sdl/SdlPlatform.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"
#include "support/WorldTest.h"

using namespace engine;

namespace {

class SdlServicesTest : public testing_support::WorldTest {};

TEST_F(SdlServicesTest, TheAudioCallbackMixesOverlappingVoicesWithTheirVolumes) {
    SdlAudioDevice device;  // not started: the callback is driven by hand
    // The clip has the rate of the device, so at pitch 1 each output frame uses up one of its 480
    // frames.
    auto tone = AudioClip::Create("tone", std::vector<float>(480, 0.25f), 1, SdlAudioDevice::SampleRate);
    device.StartVoice(tone, {.volume = 1});
    device.StartVoice(tone, {.volume = 0.5f});
    // The buffer starts at -9, so a callback that added to it or left part of it unwritten would
    // be noticed.
    std::vector<float> out(size_t{64} * SdlAudioDevice::Channels, -9);
    // SDL gives its callback a length in bytes, hence the multiplication by the size of a float.
    SdlAudioDevice::Callback(&device, reinterpret_cast<uint8_t*>(out.data()),
                             static_cast<int>(out.size() * sizeof(float)));
    // The voices add up: 0.25 × 1 + 0.25 × 0.5 = 0.375.
    for (float sample : out) EXPECT_NEAR(sample, 0.25f * 1.5f, 1e-4f);
    // At pitch 2 a clip of 480 frames is done after 240 of output.
    SdlAudioDevice fast;
    fast.StartVoice(tone, {.pitch = 2});
    std::vector<float> longer(size_t{300} * SdlAudioDevice::Channels);
    SdlAudioDevice::Callback(&fast, reinterpret_cast<uint8_t*>(longer.data()),
                             static_cast<int>(longer.size() * sizeof(float)));
    // Samples alternate between two channels, so frame 239 starts at index 478. It is the last
    // frame with sound, and frame 250 is past the end.
    EXPECT_NE(longer[size_t{239} * 2], 0);
    EXPECT_EQ(longer[size_t{250} * 2], 0);
    // The callback itself drops a voice that has finished; no other call is made in between.
    EXPECT_EQ(fast.voiceCount(), 0u);
}

TEST_F(SdlServicesTest, WithoutAnOutputSoundsPlaySilentlyAndTheLogSaysSo) {
    LogCapture log;
    // SDL reads this variable when its audio starts, so it has to be set before Open. It is
    // cleared straight afterwards, or later tests would run with the same driver.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::shared_ptr<AudioDevice> device = SdlAudioDevice::Open();
    unsetenv("SDL_AUDIODRIVER");
    // Open falls back to a silent device instead of returning null, so callers can play sounds as
    // usual.
    EXPECT_NE(dynamic_cast<NullAudioDevice*>(device.get()), nullptr);
    ASSERT_EQ(log.Entries().size(), 1u);
    // A plain log entry, not a warning or an error: running without sound is an accepted state.
    EXPECT_EQ(log.Entries()[0].type, LogType::Log);
    EXPECT_TRUE(log.Entries()[0].message.starts_with("No audio output ("));
}

TEST_F(SdlServicesTest, SdlsDummyOutputOpensAsARealDevice) {
    // The dummy driver ships with SDL and needs no sound hardware, so this also runs on a machine
    // without any.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::shared_ptr<AudioDevice> device = SdlAudioDevice::Open();
    unsetenv("SDL_AUDIODRIVER");
    auto* sdl = dynamic_cast<SdlAudioDevice*>(device.get());
    ASSERT_NE(sdl, nullptr);
    EXPECT_TRUE(sdl->isOpen());
    auto tone = AudioClip::Create("tone", std::vector<float>(4800, 0.1f), 1, SdlAudioDevice::SampleRate);
    // Once the device is open, SDL calls the callback from a thread of its own, so voices are
    // started and paused here while mixing may be under way. A started voice has an id other than
    // 0.
    EXPECT_NE(sdl->StartVoice(tone, {}), 0u);
    sdl->SetPaused(true);
    sdl->SetPaused(false);
}

TEST(SdlHaptics, EveryPresetRumblesAndNoneDoesNot) {
    // The loop walks the numeric values of the enum, so a preset placed outside Selection to
    // SoftImpact would not be checked.
    for (int p = static_cast<int>(HapticPreset::Selection); p <= static_cast<int>(HapticPreset::SoftImpact); ++p) {
        const Rumble r = RumbleFor(static_cast<HapticPreset>(p));
        EXPECT_GT(r.strength, 0) << p;
        EXPECT_LE(r.strength, 1) << p;
        EXPECT_GT(r.milliseconds, 0u) << p;
    }
    EXPECT_EQ(RumbleFor(HapticPreset::None), Rumble{});
    EXPECT_LT(RumbleFor(HapticPreset::Selection).strength, RumbleFor(HapticPreset::HeavyImpact).strength);
}

TEST_F(SdlServicesTest, ScreenshotsAreWrittenTopDownAndOpaque) {
    // Two rows as GL gives them, bottom first: red below, half-transparent blue above.
    const std::vector<uint8_t> rgba = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 128, 0, 0, 255, 128};
    // The shots folder does not exist yet; the writer has to make it.
    const auto file = dataFolder() / "shots" / "two.png";
    WriteScreenshotPng(file, 2, 2, rgba);
    int w = 0, h = 0, n = 0;
    unsigned char* read = stbi_load(file.string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 2);
    // Copies the 2 × 2 × 4 = 16 bytes before the decoder's buffer is freed on the next line.
    const std::vector<uint8_t> pixels(read, read + 16);
    stbi_image_free(read);
    // The blue row now comes first, because a PNG is stored from the top down. Its alpha of 128
    // has become 255, and the colour is left as it was.
    EXPECT_EQ(pixels, (std::vector<uint8_t>{0, 0, 255, 255, 0, 0, 255, 255, 255, 0, 0, 255, 255, 0, 0, 255}));
    // A 3 × 2 picture needs 24 bytes and gets 16, so the size is checked against the data.
    EXPECT_THROW(WriteScreenshotPng(file, 3, 2, rgba), ScreenshotError);
    // A plain file stands where the next path needs a folder, so the folder cannot be made. That
    // failure has the same error type as a wrong size.
    std::ofstream(dataFolder() / "a-file") << "in the way";
    EXPECT_THROW(WriteScreenshotPng(dataFolder() / "a-file" / "shot.png", 2, 2, rgba), ScreenshotError);
}

TEST(SdlPlatform, OnlyWebAddressesAreOpened) {
    struct Case {
        std::string url;
        bool opens;
    };
    // A web scheme is needed but not enough: an address with nothing after it, with a space or a
    // line break inside, or with thousands of characters is refused too.
    const Case cases[] = {
        {"https://example.org/privacy", true},
        {"http://example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--flag", false},
        {"ftp://example.org", false},
        {"https://example.org/" + std::string(3000, 'a'), false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsOpenableUrl(c.url), c.opens) << c.url;
}

TEST_F(SdlServicesTest, ContentIsFoundBesideOrAboveTheProgram) {
    const auto root = dataFolder() / "install";
    std::filesystem::create_directories(root / "content" / "sounds");
    std::filesystem::create_directories(root / "bin" / "tools");
    // Neither bin/tools nor bin has a content folder, so the search climbs two levels to install.
    EXPECT_EQ(FindContentDir(root / "bin" / "tools"), root / "content");
    // Here the folder lies directly in the starting directory, so no climbing is needed.
    EXPECT_EQ(FindContentDir(root), root / "content");
}

}  // namespace
