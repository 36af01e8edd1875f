// Shared by the sound and music tests: a null device that logs every voice, constant-level clips
// whose length lands on frame boundaries, and sounds and tracks made from them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioDevice.h"
#include "framework/audio/Music.h"
#include "framework/audio/Sound.h"
#include "framework/support/ProbeSystem.h"

namespace audiokit {

inline std::shared_ptr<const engine::AudioClip> Tone(const std::string& name, double seconds, float level = 0.5f) {
    return engine::AudioClip::Create(name, std::vector<float>(static_cast<size_t>(seconds * 1000), level), 1, 1000);
}

inline orvo::Sound MakeSound(orvo::SoundType type, std::string name, double seconds = 0.5) {
    orvo::Sound sound;
    sound.type = type;
    sound.name = std::move(name);
    sound.clip = Tone(sound.name.empty() ? "unnamed" : sound.name, seconds);
    return sound;
}

inline orvo::Music MakeMusic(orvo::MusicType type, std::string name, double seconds = 2) {
    orvo::Music music;
    music.type = type;
    music.name = std::move(name);
    music.clip = Tone(music.name.empty() ? "unnamed" : music.name, seconds);
    return music;
}

class AudioTest : public probe::SystemsTest {
protected:
    void SetUp() override {
        SystemsTest::SetUp();
        runtime().SetFixedDelta(0.25f);
        device = std::make_shared<engine::NullAudioDevice>();
        engine::Audio::SetDevice(device);
    }
    int Plays(const std::shared_ptr<const engine::AudioClip>& clip) const { return device->PlayCount(clip.get()); }

    std::shared_ptr<engine::NullAudioDevice> device;
};

}  // namespace audiokit
