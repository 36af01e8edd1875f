// A bad clip file is one error naming the file; the sound made from it plays nothing.
#include "framework/audio/SoundClips.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "AudioTestKit.h"
#include "engine/core/Log.h"
#include "framework/audio/SoundSystem.h"
#include "framework/core/Orvo.h"

namespace {

// Loads a path that does not exist and three malformed files written into the data folder, and
// checks that each load gives a null clip and a single error starting with the path. A sound built
// around that null clip then goes through the UI player, and after all four cases the device must
// have recorded no play.
class SoundClipsTest : public audiokit::AudioTest {
protected:
    std::filesystem::path Write(const char* name, const std::string& bytes) {
        auto path = dataFolder() / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
};

TEST_F(SoundClipsTest, ABadFileIsOneErrorNamingItAndTheSoundPlaysNothing) {
    // A 16-bit mono header whose data chunk claims more bytes than follow.
    std::string truncated(
        "RIFF\x2c\x00\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00\x40\x1f\x00\x00\x80\x3e\x00\x00"
        "\x02\x00\x10\x00",
        36);
    // The chunk declares 8 bytes of data and 2 follow. The lengths 36 and 10 are spelled out
    // because the bytes contain zeros, at which a plain literal would end.
    truncated += std::string("data\x08\x00\x00\x00\x01\x00", 10);
    struct Case {
        std::filesystem::path path;
    };
    const Case cases[] = {{dataFolder() / "missing.wav"},
                          {Write("text.wav", "this is not a sound")},
                          {Write("short.wav", "RIFF")},
                          {Write("cut.wav", truncated)}};
    orvo::SoundSystem* sounds = orvo::Orvo::GetSystem<orvo::SoundSystem>();
    for (const Case& c : cases) {
        // A fresh capture per case ties the count of one error to the current path.
        engine::LogCapture log;
        orvo::Sound sound = audiokit::MakeSound(orvo::SoundType::ButtonClick, "broken");
        sound.clip = orvo::SoundClips::Load(c.path);
        EXPECT_EQ(sound.clip, nullptr) << c.path;
        ASSERT_EQ(log.Count(engine::LogType::Error), 1) << c.path;
        EXPECT_TRUE(log.Entries()[0].message.starts_with("Sound clip " + c.path.string() + ": "))
            << log.Entries()[0].message;
        sounds->PlayUI(&sound);
        runtime().RunFrames(1);
    }
    EXPECT_TRUE(device->played().empty());
}

}  // namespace
