// Clips for sounds and tracks read from files: a file that cannot be read as a clip (missing, not
// a WAV, cut short) is one error naming the file and why, and leaves the sound without a clip, so
// it plays nothing while the game goes on.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace orvo {

class SoundClips {
public:
    // The clip, or none after logging "Sound clip <reason naming the file>".
    static std::shared_ptr<const engine::AudioClip> Load(const std::filesystem::path& path);
};

}  // namespace orvo
