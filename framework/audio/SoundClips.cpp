// Reading sound clips without stopping the game on a bad file.
#include "framework/audio/SoundClips.h"

#include "engine/core/Log.h"

namespace orvo {

std::shared_ptr<const engine::AudioClip> SoundClips::Load(const std::filesystem::path& path) {
    try {
        return engine::AudioClip::LoadWav(path);
    } catch (const engine::AudioClipError& e) {
        engine::Log::Error("Sound clip {}", e.what());
        return nullptr;
    }
}

}  // namespace orvo
