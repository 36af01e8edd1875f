// Mixing into a silent buffer, with a play log.
#include "engine/audio/NullAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace engine {

NullAudioDevice::NullAudioDevice(int sampleRate, int channels, size_t maxVoices)
    : MixingAudioDevice(sampleRate, channels, maxVoices) {}

VoiceId NullAudioDevice::StartVoice(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) {
    auto logged = clip;
    VoiceId id = MixingAudioDevice::StartVoice(std::move(clip), settings);
    if (id != 0) _played.push_back({id, std::move(logged), settings, Time::frameCount(), this->clock()});
    return id;
}

void NullAudioDevice::Advance(double seconds) {
    _lastPeak = 0;
    _block.clear();
    if (!(seconds > 0)) return;
    _carry += seconds * sampleRate();
    // A hair of tolerance so 0.25 s at 48 kHz is exactly 12000 frames despite float time steps.
    auto frames = static_cast<int64_t>(std::floor(_carry + 1e-6));
    _carry = std::max(0.0, _carry - static_cast<double>(frames));
    _mixedFrames += frames;
    // A long step (a frame after the app came back) is mixed in bounded blocks, so memory stays
    // small; the last block is kept for inspection.
    const int64_t blockFrames = sampleRate();
    while (frames > 0) {
        const int64_t n = std::min(frames, blockFrames);
        _block.resize(static_cast<size_t>(n) * static_cast<size_t>(channels()));
        Mix(_block.data(), static_cast<size_t>(n));
        for (float sample : _block) _lastPeak = std::max(_lastPeak, std::abs(sample));
        frames -= n;
    }
}

int NullAudioDevice::PlayCount(const AudioClip* clip) const {
    return static_cast<int>(
        std::count_if(_played.begin(), _played.end(), [clip](const PlayedVoice& p) { return p.clip.get() == clip; }));
}

}  // namespace engine
